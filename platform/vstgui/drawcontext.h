// CDrawContext: what views draw with, and the drawing state it keeps between primitives.
#pragma once

#include "vstgui/baseobject.h"
#include "vstgui/color.h"
#include "vstgui/drawstyle.h"
#include "vstgui/font.h"
#include "vstgui/geometry.h"
#include "vstgui/graphicspath.h"

#include <vector>

class CBitmap;
class CView;

class CDrawContext : public CBaseObject
{
public:
    enum PathDrawMode
    {
        kPathFilled = 0,
        kPathFilledEvenOdd,
        kPathStroked
    };

    // surface: the whole drawable area, the clip after resetClipRect.
    explicit CDrawContext(const CRect& surface);

    // Lines go from the pen position, which each line then moves to its end.
    void moveTo(const CPoint& point) { penPosition = point; }
    CPoint getPenPosition() const { return penPosition; }
    virtual void lineTo(const CPoint& point) = 0;
    // numberOfLines lines, each from points[2i] to points[2i + 1].
    virtual void drawLines(const CPoint* points, const int32_t& numberOfLines);
    virtual void drawPolygon(const CPoint* points, int32_t numberOfPoints,
                             const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawArc(const CRect& rect, float startDegrees, float endDegrees,
                         const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
    virtual void drawPoint(const CPoint& point, const CColor& color) = 0;
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest,
                            const CPoint& offset = CPoint(0, 0), float alpha = 1.f) = 0;
    virtual void clearRect(const CRect& rect) = 0;
    // Places the text by the rectangle; only the current clip cuts it.
    virtual void drawString(const char* string, const CRect& rect,
                            const CHoriTxtAlign hAlign = kCenterText, bool antialias = true) = 0;
    // The advance of the string in the current font.
    virtual CCoord getStringWidth(const char* string);

    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath; }
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& rect, CCoord radius);
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                                  CGraphicsTransform* transformation = nullptr) = 0;
    virtual void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                    const CPoint& startPoint, const CPoint& endPoint,
                                    bool evenOdd = false,
                                    CGraphicsTransform* transformation = nullptr) = 0;

    void setLineStyle(const CLineStyle& style) { state.lineStyle = style; }
    const CLineStyle& getLineStyle() const { return state.lineStyle; }
    void setLineWidth(CCoord width) { state.lineWidth = width; }
    CCoord getLineWidth() const { return state.lineWidth; }
    void setDrawMode(CDrawMode mode) { state.drawMode = mode; }
    CDrawMode getDrawMode() const { return state.drawMode; }
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect() { state.clip = surface; }
    void setFillColor(const CColor& color) { state.fillColor = color; }
    CColor getFillColor() const { return state.fillColor; }
    void setFrameColor(const CColor& color) { state.frameColor = color; }
    CColor getFrameColor() const { return state.frameColor; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    CColor getFontColor() const { return state.fontColor; }
    // A size of 0 or a style of -1 takes the font's own.
    void setFont(const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
    CFontRef getFont() const { return state.font; }
    CCoord getFontSize() const { return state.fontSize; }
    int32_t getFontStyle() const { return state.fontStyle; }
    void setGlobalAlpha(float alpha) { state.globalAlpha = alpha; }
    float getGlobalAlpha() const { return state.globalAlpha; }
    void saveGlobalState();
    void restoreGlobalState();

    const CRect& getSurfaceRect() const { return surface; }
    // The view now drawing, which the frame sets, so drawing can be traced to its view.
    void setCurrentView(const CView* view) { currentView = view; }
    const CView* getCurrentView() const { return currentView; }

protected:
    struct State
    {
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1;
        CLineStyle lineStyle = kLineSolid;
        CDrawMode drawMode = kAliasing;
        CFontRef font = kSystemFont;
        CCoord fontSize = 12;
        int32_t fontStyle = 0;
        CRect clip;
        float globalAlpha = 1.f;
    };

    const State& getState() const { return state; }

private:
    const CRect surface;
    State state;
    std::vector<State> savedStates;
    CPoint penPosition;
    const CView* currentView = nullptr;
};

// RecordingDrawContext: a draw context that keeps every primitive as a DrawOp, for tests
// and for the painters that turn the same list into pixels.
#pragma once

#include "vstgui/drawcontext.h"

#include <string>
#include <vector>

struct DrawOp
{
    enum Kind
    {
        Line,
        Polygon,
        Rect,
        Ellipse,
        Arc,
        Point,
        Text,
        Bitmap,
        Clear,
        PathFill,
        GradientFill
    };
    struct Font
    {
        std::string name;
        CCoord size;
        int32_t style;
    };
    struct Gradient
    {
        CPoint start;
        CPoint end;
        CGradient::Stop stops[2];
    };

    Kind kind;
    const CView* view;
    // Line: from and to; Polygon: the corners; Point: the point; Text: the baseline origin.
    std::vector<CPoint> points;
    // Rect, Ellipse, Arc, Clear; Text: the text's box; Bitmap: the destination.
    CRect rect;
    CDrawStyle style;
    CColor frameColor;
    CColor fillColor;
    CColor fontColor;
    CCoord lineWidth;
    bool dashed;
    CDrawMode drawMode;
    CRect clip;
    float globalAlpha;
    Font font;
    std::string text;
    CHoriTxtAlign align;
    bool antialias;
    std::string bitmapName;
    const unsigned char* bitmapPng;
    size_t bitmapPngSize;
    CPoint bitmapOffset;
    float alpha;
    // Arc: the start and end angles in degrees.
    float startDegrees;
    float endDegrees;
    // PathFill and GradientFill: the path's rectangles and their corner radii.
    std::vector<CGraphicsPath::Element> path;
    CDrawContext::PathDrawMode pathMode;
    Gradient gradient;
};

class RecordingDrawContext : public CDrawContext
{
public:
    explicit RecordingDrawContext(const CRect& surface);

    void lineTo(const CPoint& point) override;
    void drawPolygon(const CPoint* points, int32_t numberOfPoints,
                     const CDrawStyle drawStyle = kDrawStroked) override;
    void drawRect(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawArc(const CRect& rect, float startDegrees, float endDegrees,
                 const CDrawStyle drawStyle = kDrawStroked) override;
    void drawEllipse(const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
    void drawPoint(const CPoint& point, const CColor& color) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                    float alpha = 1.f) override;
    void clearRect(const CRect& rect) override;
    void drawString(const char* string, const CRect& rect,
                    const CHoriTxtAlign hAlign = kCenterText, bool antialias = true) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled,
                          CGraphicsTransform* transformation = nullptr) override;
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint,
                            bool evenOdd = false,
                            CGraphicsTransform* transformation = nullptr) override;

    const std::vector<DrawOp>& ops() const { return recorded; }
    std::vector<DrawOp> ops(DrawOp::Kind kind) const;
    std::vector<DrawOp> opsOf(const CView* view) const;
    std::vector<std::string> texts() const;
    // The first text op showing exactly this text, or null.
    const DrawOp* findText(const std::string& text) const;
    // Line ops drawn in this frame colour.
    std::vector<DrawOp> lines(const CColor& color) const;
    void clear() { recorded.clear(); }

    // One stable line per op, for golden comparisons and for reading in a diff.
    std::string dump() const;
    static std::string describe(const DrawOp& op);

private:
    DrawOp& record(DrawOp::Kind kind);

    std::vector<DrawOp> recorded;
};

// Where the baseline of a text starts: the horizontal alignment by the text's advance,
// and the vertical placement of a text cell centred on the rectangle.
CPoint textOrigin(const CRect& rect, CHoriTxtAlign align, CCoord textWidth, CCoord fontSize,
                  CCoord ascent, CCoord lineHeight);

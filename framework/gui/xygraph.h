// CXYGraph: a plot frame that draws one borrowed data series as a filled curve or bars,
// reduced to a bounded number of points, with zoom by a dragged rectangle.
#pragma once

#include "plotaxes.h"

#include <atomic>

class CXYGraph : public CPlotAxes
{
public:
    // maxPoints (at least 1) bounds the points drawn, however long the series.
    CXYGraph(const CRect& size, CControlListener* listener, int32_t selectionTag,
             CBitmap* background, int32_t maxPoints);
    ~CXYGraph() override;
    CXYGraph(const CXYGraph&) = delete;
    CXYGraph& operator=(const CXYGraph&) = delete;

    // A press beside every marker starts a zoom rectangle, which the release (or a move
    // without the button, when the release went elsewhere) applies; a click without moving
    // returns to the home ranges.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    // The curve under the grid, and the zoom rectangle while one is dragged.
    void drawData(CDrawContext* context) override;
    // Markers keep coordinates of the unzoomed (home) ranges.
    CPoint normalizedToPoint(float nx, float ny) const override;
    float pointToNormalizedX(CPoint& point) const override;
    float pointToNormalizedY(CPoint& point) const override;

    // With setHome, the range also becomes the one a click returns to.
    virtual void setGraphXRange(float min, float max, bool setHome);
    virtual void setGraphYRange(float min, float max, bool setHome);
    // Bars instead of the polygon while the curve has fewer than 64 points.
    virtual void setCurveBarMode(bool on);
    virtual void setCurveDrawStyle(int32_t style);
    virtual void setCurveLineWidth(double width);
    virtual void setZoomEnabled(bool on);
    // The level the filled area closes to; above the y range it fills above the curve.
    virtual void setCurveBaseLevel(float level);
    // The current, possibly zoomed, ranges.
    virtual float getXMin() const { return xMin; }
    virtual float getXMax() const { return xMax; }
    virtual float getYMin() const { return yMin; }
    virtual float getYMax() const { return yMax; }
    // Binds count samples at the ascending positions x; the arrays stay the caller's and
    // must live while bound. Another thread may write the y values meanwhile (the loudness
    // history does): each is read whole, so a curve built during a write mixes old and new
    // values until it is built again.
    virtual void setDataXY(const float* x, const std::atomic<float>* y, int32_t count,
                           float (*transform)(float));
    // Binds count evenly spaced samples from xFirst to xLast.
    virtual void setData(float xFirst, float xLast, int32_t count, const std::atomic<float>* y,
                         float (*transform)(float));
    // The series interpolated at x, untransformed; 0 outside the data or without data.
    virtual float getValueAt(float x) const;
    virtual void setCurveDirty(bool dirty);
    virtual CCoord getCurveBaseLevelY() const;
    virtual void buildCurve();

protected:
    bool curveBarMode = false;
    int32_t curveDrawStyle = kDrawFilledAndStroked;
    double curveLineWidth = 1;
    float baseLevel;
    float homeXMin;
    float homeXMax;
    float homeYMin;
    float homeYMax;
    float invHomeYSpan;
    float invHomeXSpan;
    bool zoomEnabled = true;
    bool zooming = false;
    CPoint zoomStart;
    CPoint zoomEnd;
    const float* dataX = nullptr;
    const std::atomic<float>* dataY = nullptr;
    float dataXFirst = 0.f;
    float dataXLast = 1.f;
    float invDataXSpan = 1.f;
    int32_t dataCount = 0;
    float (*dataTransform)(float) = nullptr;
    bool curveDirty = false;
    CPoint* curvePoints;
    // Entries 0 to 3 close the filled area, the curve runs from entry 4; 0 = no curve.
    int32_t curvePointCount = 0;
    int32_t maxPoints;

private:
    void bind(const float* x, const std::atomic<float>* y, int32_t count,
              float (*transform)(float));
    // The samples to plot, with one sample of margin; false when fewer than two.
    bool visibleRange(int32_t& first, int32_t& last) const;
    // The group maxima from first in groups of step samples, as pixel points from entry 4;
    // returns the number of entries in use.
    int32_t reduceToPoints(int32_t first, int32_t last, int32_t step);
    void closeCurve(int32_t count);
    void drawBars(CDrawContext* context);
    void endZoom();
    void finishZoom();
};

// CXYGraph: a plot frame that draws one borrowed data series as a filled curve or bars,
// reduced to a bounded number of points, with zoom by a dragged rectangle.
#include "xygraph.h"

#include "minmax.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMinSpan = 1e-8f;
// At this many points and more a curve is drawn as a polygon even in bar mode.
constexpr int32_t kMaxBarPoints = 64;
// Entries before the curve's first point: the corners that close the filled area.
constexpr int32_t kClosingPoints = 4;
// Alpha of the zoom rectangle's fill.
constexpr uint8_t kZoomFillAlpha = 48;
// Pixels between neighbouring bars.
constexpr CCoord kBarGap = 2;

float reciprocalSpan(float from, float to)
{
    return 1.f / maxFloat(to - from, kMinSpan);
}

// A home range from its bounds in either order, with the reciprocal of its span.
void storeHome(float a, float b, float& homeMin, float& homeMax, float& inverseSpan)
{
    homeMin = minFloat(a, b);
    homeMax = maxFloat(a, b);
    inverseSpan = reciprocalSpan(homeMin, homeMax);
}

// An index from a float position, limited to 0..last.
int32_t limitedIndex(float position, int32_t last)
{
    if (!(position >= 0.f))
        return 0;
    return position >= float(last) ? last : static_cast<int32_t>(position);
}

// One value of a series, whole, whatever another thread writes meanwhile.
float sampleAt(const std::atomic<float>* values, int32_t index)
{
    return values[index].load(std::memory_order_relaxed);
}

// The largest of count values from first.
float groupMaximum(const std::atomic<float>* values, int32_t first, int32_t count)
{
    float highest = sampleAt(values, first);
    for (int32_t i = first + 1; i < first + count; i++)
        highest = std::max(highest, sampleAt(values, i));
    return highest;
}
} // namespace

CXYGraph::CXYGraph(const CRect& size, CControlListener* listener, int32_t selectionTag,
                   CBitmap* background, int32_t maxPoints)
    : CPlotAxes(size, listener, selectionTag, background), baseLevel(yMin), homeXMin(xMin),
      homeXMax(xMax), homeYMin(yMin), homeYMax(yMax),
      invHomeYSpan(reciprocalSpan(homeYMin, homeYMax)),
      invHomeXSpan(reciprocalSpan(homeXMin, homeXMax)), zoomStart(size.getTopLeft()),
      zoomEnd(size.getTopLeft()), maxPoints(maxInt(maxPoints, 1))
{
    curvePoints = new CPoint[this->maxPoints + kClosingPoints];
}

CXYGraph::~CXYGraph()
{
    delete[] curvePoints;
}

void CXYGraph::bind(const float* x, const std::atomic<float>* y, int32_t count,
                    float (*transform)(float))
{
    dataX = x;
    dataY = y;
    dataCount = count;
    dataTransform = transform;
    invDataXSpan = reciprocalSpan(dataXFirst, dataXLast);
    setCurveDirty(true);
}

void CXYGraph::setData(float xFirst, float xLast, int32_t count, const std::atomic<float>* y,
                       float (*transform)(float))
{
    dataXFirst = xFirst;
    dataXLast = xLast;
    bind(nullptr, y, count, transform);
}

void CXYGraph::setDataXY(const float* x, const std::atomic<float>* y, int32_t count,
                         float (*transform)(float))
{
    dataXFirst = count >= 1 ? x[0] : 0.f;
    dataXLast = count >= 1 ? x[count - 1] : 1.f;
    bind(x, y, count, transform);
}

void CXYGraph::setGraphXRange(float min, float max, bool setHome)
{
    if (setHome)
        storeHome(min, max, homeXMin, homeXMax, invHomeXSpan);
    setXRange(min, max);
    setCurveDirty(true);
}

void CXYGraph::setGraphYRange(float min, float max, bool setHome)
{
    if (setHome)
        storeHome(min, max, homeYMin, homeYMax, invHomeYSpan);
    setYRange(min, max);
    setCurveDirty(true);
}

void CXYGraph::setCurveBarMode(bool on)
{
    curveBarMode = on;
    setDirty();
}

void CXYGraph::setCurveDrawStyle(int32_t style)
{
    if (style == curveDrawStyle)
        return;
    curveDrawStyle = style;
    setDirty();
}

void CXYGraph::setCurveLineWidth(double width)
{
    if (width == curveLineWidth)
        return;
    curveLineWidth = width;
    setDirty();
}

void CXYGraph::setZoomEnabled(bool on)
{
    zoomEnabled = on;
}

void CXYGraph::setCurveBaseLevel(float level)
{
    if (level == baseLevel)
        return;
    baseLevel = level;
    setCurveDirty(true);
}

void CXYGraph::setCurveDirty(bool dirty)
{
    if (dirty == curveDirty)
        return;
    curveDirty = dirty;
    if (dirty)
        setDirty();
}

float CXYGraph::getValueAt(float x) const
{
    if (!dataY || dataCount <= 0 || x < dataXFirst || x > dataXLast)
        return 0.f;
    const int32_t last = dataCount - 1;
    int32_t below = 0;
    float fraction = 0.f;
    if (dataX)
    {
        int32_t above = 0;
        while (above < last && dataX[above] < x)
            above++;
        below = maxInt(above - 1, 0);
        const float width = dataX[minInt(below + 1, last)] - dataX[below];
        fraction = width != 0.f ? (x - dataX[below]) / width : 0.f;
    }
    else
    {
        const float position = (x - dataXFirst) * last * invDataXSpan;
        below = limitedIndex(std::floor(position), last);
        fraction = position - below;
    }
    return (1.f - fraction) * sampleAt(dataY, below) +
           fraction * sampleAt(dataY, minInt(below + 1, last));
}

CCoord CXYGraph::getCurveBaseLevelY() const
{
    if (baseLevel >= yMax)
        return size.top - 1;
    if (baseLevel <= yMin)
        return size.bottom + 1;
    return valueToPoint(xMin, baseLevel).y;
}

CPoint CXYGraph::normalizedToPoint(float nx, float ny) const
{
    return valueToPoint(homeXMin + nx * (homeXMax - homeXMin),
                        homeYMin + ny * (homeYMax - homeYMin));
}

float CXYGraph::pointToNormalizedX(CPoint& point) const
{
    return normalizeX(point, homeXMin, invHomeXSpan);
}

float CXYGraph::pointToNormalizedY(CPoint& point) const
{
    return normalizeY(point, homeYMin, invHomeYSpan);
}

bool CXYGraph::visibleRange(int32_t& first, int32_t& last) const
{
    const int32_t n = dataCount;
    if (dataX)
    {
        first = 0;
        while (first < n - 1 && xMin > dataX[first])
            first++;
        last = n - 1;
        while (last > 0 && dataX[last] > xMax)
            last--;
    }
    else
    {
        first = limitedIndex(std::ceil((n - 1) * (xMin - dataXFirst) * invDataXSpan), n - 1);
        last = limitedIndex(std::floor((n - 1) * (xMax - dataXFirst) * invDataXSpan), n - 1);
    }
    // One sample of margin on each side, so the curve runs on past the view's edges.
    first = minInt(maxInt(first - 1, 0), n - 1);
    last = minInt(maxInt(last + 1, first + 1), n - 1);
    return last - first > 0;
}

int32_t CXYGraph::reduceToPoints(int32_t first, int32_t last, int32_t step)
{
    const float spacing = (dataXLast - dataXFirst) / (dataCount - 1);
    const int32_t half = (step - 1) / 2;
    CCoord lastX = size.left - 1;
    int32_t count = kClosingPoints;
    // Whole groups only; each plots its maximum at its middle sample's x.
    for (int32_t i = first; i <= last - step + 1; i += step)
    {
        const float x = dataX ? dataX[i + half] : (i + half) * spacing + dataXFirst;
        float y = groupMaximum(dataY, i, step);
        if (dataTransform)
            y = dataTransform(y);
        const CPoint point = valueToPoint(x, y);
        if (point.x > lastX)
        {
            curvePoints[count++] = point;
            lastX = point.x + 0.5;
        }
        else if (count > kClosingPoints)
        {
            // Within half a pixel of the last point: that point keeps the lower of the two.
            curvePoints[count - 1].y = std::max(curvePoints[count - 1].y, point.y);
        }
        if (count >= maxPoints)
            break;
    }
    return count;
}

void CXYGraph::closeCurve(int32_t count)
{
    const CCoord baseY = getCurveBaseLevelY();
    const CPoint& firstPoint = curvePoints[kClosingPoints];
    const CPoint& lastPoint = curvePoints[count - 1];
    // Where the data goes on beyond the view, the closing edges lie outside it.
    CCoord firstX = firstPoint.x;
    if (xMin >= dataXFirst)
        firstX = std::min(firstX, size.left - 2 * curveLineWidth);
    CCoord lastX = lastPoint.x;
    if (dataXLast >= xMax)
        lastX = std::max(lastX, size.right + 2 * curveLineWidth);
    curvePoints[0] = CPoint(lastX, lastPoint.y);
    curvePoints[1] = CPoint(lastX, baseY);
    curvePoints[2] = CPoint(firstX, baseY);
    curvePoints[3] = CPoint(firstX, firstPoint.y);
}

void CXYGraph::buildCurve()
{
    for (int8_t i = 0; i < markerCount; i++)
        markerPoint[i] = normalizedToPoint(markerX[i], markerY[i]);
    curveDirty = false;
    curvePointCount = 0;
    int32_t first = 0;
    int32_t last = 0;
    if (!curvePoints || dataCount <= 1 || !dataY || !visibleRange(first, last))
        return;
    const int32_t step = (last - first) / maxPoints + 1;
    // Groups keep their boundaries while the view or the data moves.
    if (step > 1)
        first = (first / step) * step;
    const int32_t count = reduceToPoints(first, last, step);
    // Without a point there is nothing to close: no curve rather than four corners.
    if (count == kClosingPoints)
        return;
    closeCurve(count);
    curvePointCount = count;
}

void CXYGraph::drawBars(CDrawContext* context)
{
    const CCoord baseY = getCurveBaseLevelY();
    const CDrawStyle style = static_cast<CDrawStyle>(curveDrawStyle);
    context->setDrawMode(kAliasing);
    for (int32_t i = kClosingPoints; i < curvePointCount; i++)
    {
        const CPoint& point = curvePoints[i];
        const CCoord left = (curvePoints[i - 1].x + point.x) / 2 + kBarGap;
        const CCoord right = i + 1 < curvePointCount ? (point.x + curvePoints[i + 1].x) / 2
                                                     : size.right - kBarGap;
        context->drawRect(CRect(left, point.y, right, baseY), style);
    }
}

void CXYGraph::drawData(CDrawContext* context)
{
    if (curveDirty)
        buildCurve();
    if (curvePointCount > 0)
    {
        context->setLineWidth(curveLineWidth);
        context->setLineStyle(kLineSolid);
        context->setFrameColor(dataColor);
        context->setFillColor(dataFillColor);
        if (curveBarMode && curvePointCount < kMaxBarPoints)
            drawBars(context);
        else
        {
            context->setDrawMode(kAntiAliasing);
            context->drawPolygon(curvePoints, curvePointCount,
                                 static_cast<CDrawStyle>(curveDrawStyle));
        }
    }
    if (zooming)
    {
        CColor fill = dataColor;
        fill.alpha = kZoomFillAlpha;
        context->setDrawMode(kAliasing);
        context->setLineWidth(1);
        context->setLineStyle(kLineOnOffDash);
        context->setFrameColor(dataColor);
        context->setFillColor(fill);
        context->drawRect(CRect(zoomStart.x, zoomStart.y, zoomEnd.x, zoomEnd.y),
                          kDrawFilledAndStroked);
    }
}

CMouseEventResult CXYGraph::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CMouseEventResult result = CPlotAxes::onMouseDown(where, buttons);
    if (result != kMouseEventNotHandled || zooming || !(buttons & kLButton) || !zoomEnabled)
        return result;
    zooming = true;
    zoomStart = zoomEnd = where;
    return onMouseMoved(where, buttons);
}

CMouseEventResult CXYGraph::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!zooming)
        return CPlotAxes::onMouseMoved(where, buttons);
    if (!(buttons & kLButton))
    {
        // The release went elsewhere: the zoom ends with the rectangle as it was.
        endZoom();
        return kMouseEventNotHandled;
    }
    cursorPoint = where;
    zoomEnd = where;
    clampToPlot(zoomEnd);
    setDirty();
    return kMouseEventHandled;
}

CMouseEventResult CXYGraph::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!zooming)
        return CPlotAxes::onMouseUp(where, buttons);
    endZoom();
    return kMouseEventHandled;
}

void CXYGraph::endZoom()
{
    zooming = false;
    finishZoom();
    // The rectangle goes away whether or not the view took it.
    setDirty();
}

void CXYGraph::finishZoom()
{
    if (zoomEnd == zoomStart)
    {
        setGraphXRange(homeXMin, homeXMax, false);
        setGraphYRange(homeYMin, homeYMax, false);
        return;
    }
    const float x0 = pointToXValue(zoomStart);
    const float x1 = pointToXValue(zoomEnd);
    const float y0 = pointToYValue(zoomStart);
    const float y1 = pointToYValue(zoomEnd);
    // A rectangle without extent in either direction is no zoom.
    if (std::fabs(x0 - x1) <= kMinSpan || std::fabs(y0 - y1) <= kMinSpan)
        return;
    setXRange(x0, x1);
    setYRange(y0, y1);
    setCurveDirty(true);
}

void CXYGraph::setViewSize(const CRect& rect, bool invalid)
{
    if (rect == size)
        return;
    CPlotAxes::setViewSize(rect, invalid);
    setMouseableArea(rect);
    updatePixelScale();
    if (invalid)
        setCurveDirty(true);
}

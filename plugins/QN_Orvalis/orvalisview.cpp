// COrvalisView: the loudness history over a sliding time window, on coloured level bands,
// with the loudness and time under the pointer.
#include "orvalisview.h"

#include "loudnessdisplay.h"

#include "boundedtext.h"
#include "minmax.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
// The x grid's spacing by the span shown: up to each span its step; wider, the last step.
struct TimeGrid
{
    float upToSpan;
    float step;
};
constexpr TimeGrid kTimeGrids[] = {{10.f, 1.f}, {30.f, 3.f}, {60.f, 5.f}, {300.f, 30.f},
                                   {1800.f, 180.f}};
constexpr float kWidestTimeStep = 360.f;
// Where a span's own step would crowd its labels: the round steps of a clock, in seconds.
constexpr float kClockSteps[] = {1.f,    2.f,    3.f,    5.f,     10.f,    15.f,
                                 20.f,   30.f,   60.f,   120.f,   180.f,   300.f,
                                 360.f,  600.f,  900.f,  1200.f,  1800.f,  3600.f,
                                 7200.f, 10800.f, 21600.f, 43200.f, 86400.f};
// From here on the labels of a range read as a clock: whole seconds would take four digits,
// too wide for the lines of the short windows.
constexpr float kClockLabelsFrom = 1000.f;
// Pixels at least between the labels of neighbouring lines.
constexpr CCoord kLabelGap = 8;
// A label lies left of its line, in a box at least this wide, unless the left edge lies
// nearer than the room it needs, at least kLabelRoom.
constexpr CCoord kLabelBox = 44;
constexpr CCoord kLabelRoom = 26;

// The pointer's read-out: a circle on the curve, a box above the pointer.
constexpr CCoord kCircleRadius = 8;
constexpr CCoord kBoxWidth = 86;
constexpr CCoord kBoxHeight = 30;

float timeGridStep(float span)
{
    for (const TimeGrid& grid : kTimeGrids)
        if (span <= grid.upToSpan)
            return grid.step;
    return kWidestTimeStep;
}
} // namespace

COrvalisView::COrvalisView(const CRect& size, CControlListener* listener, int32_t tag,
                           CBitmap* background, int32_t maxPoints, int8_t numZones)
    : CXYGraph(size, listener, tag, background, maxPoints), zones(numZones, dataColor, yMax)
{
    // Opaque above the curve, so that the bands show only up to it.
    dataFillColor = CColor(0, 0, 0, 255);
    cursorEnabled = true;
}

bool COrvalisView::isZoomed() const
{
    return zooming || xMin != homeXMin || xMax != homeXMax || yMin != homeYMin ||
           yMax != homeYMax;
}

void COrvalisView::setData(float xFirst, float xLast, int32_t count,
                           const std::atomic<float>* y, float (*transform)(float))
{
    // A history shorter than the one bound was cleared and is being written again from its
    // start, entries the zoomed view would still read: it goes home with the new one.
    if (isZoomed() && count >= dataCount)
        return;
    CXYGraph::setData(xFirst, xLast, count, y, transform);
    updateTimeAxis();
}

void COrvalisView::setTimeWindow(float seconds)
{
    timeWindow = seconds;
    updateTimeAxis();
}

void COrvalisView::updateTimeAxis()
{
    const float first = dataXFirst;
    const float last = dataXLast;
    const float start = maxFloat(first, last - timeWindow);
    setGraphXRange(start, last, true);
    setGraphYRange(homeYMin, homeYMax, true);
    setXGridStep(fittingTimeStep(timeGridStep(last - start)));
}

float COrvalisView::fittingTimeStep(float step) const
{
    const auto fits = [this](float candidate) {
        // The last line's label is the widest: digits are equally wide, and later times
        // never have fewer of them.
        char text[LoudnessMeter::kTimeTextLength + 1];
        formatTimeLabel(text, std::floor(xMax / candidate) * candidate);
        const CCoord spacing = std::floor(candidate * (size.getWidth() - 1) * xScale);
        return spacing >= labelWidth(text) + kLabelGap;
    };
    if (fits(step))
        return step;
    for (const float clockStep : kClockSteps)
        if (clockStep > step && fits(clockStep))
            return clockStep;
    return kClockSteps[std::size(kClockSteps) - 1];
}

void COrvalisView::formatTimeLabel(char* text, float seconds) const
{
    if (xMax < kClockLabelsFrom)
        boundedFormat(text, LoudnessMeter::kTimeTextLength, "%2.0f", seconds);
    else
        LoudnessMeter::formatClockTime(text, seconds);
}

CCoord COrvalisView::labelWidth(const char* text)
{
    return getFontMetrics().stringWidth(kNormalFont->getName(), kNormalFont->getSize(),
                                        kNormalFont->getStyle(), text);
}

void COrvalisView::drawXLabel(CDrawContext* context, float value, const char* format)
{
    if (format)
    {
        CPlotAxes::drawXLabel(context, value, format);
        return;
    }
    char text[LoudnessMeter::kTimeTextLength + 1];
    formatTimeLabel(text, value);
    const CCoord width = labelWidth(text);
    const CCoord line = valueToPoint(value - xLabelOffset, yMin).x;
    CRect box(line - 1 - maxDouble(width, kLabelBox), size.bottom - 11, line - 1,
              size.bottom - 2);
    CHoriTxtAlign align = kRightText;
    if (line - maxDouble(width + 1, kLabelRoom) < size.left)
    {
        if (line + 1 + width + kLabelGap > nextLabelLeft(value))
            return;
        box.offset(box.getWidth() + 2, 0);
        align = kLeftText;
    }
    context->drawString(text, box, align, true);
}

CCoord COrvalisView::nextLabelLeft(float value) const
{
    const float next = value + xGridStep;
    if (next > xMax + xLabelOffset)
        return std::numeric_limits<CCoord>::max();
    char text[LoudnessMeter::kTimeTextLength + 1];
    formatTimeLabel(text, next);
    return valueToPoint(next - xLabelOffset, yMin).x - 1 - labelWidth(text);
}

void COrvalisView::setZoneColor(const CColor& color, int8_t index)
{
    if (zones.setColor(color, index))
        setDirty();
}

void COrvalisView::setZoneLimit(float level, int8_t index)
{
    if (zones.setLimit(level, index))
        setDirty();
}

void COrvalisView::drawData(CDrawContext* context)
{
    // Whether there is a curve to put bands under is known only once it is rebuilt.
    if (curveDirty)
        buildCurve();
    context->setDrawMode(kAliasing);
    if (curvePointCount == 0)
    {
        context->setFillColor(dataFillColor);
        context->drawRect(size, kDrawFilled);
    }
    else
        drawBands(context);
    CXYGraph::drawData(context);
}

void COrvalisView::drawBands(CDrawContext* context)
{
    // Each band from where the previous one ended up to its limit; none above the plot.
    CRect band(size.left, size.bottom, size.right, size.bottom);
    float level = yMin;
    for (int8_t i = 0; i < zones.size() && level < yMax; i++)
    {
        band.bottom = band.top;
        level = minFloat(zones.limit(i), yMax);
        const CPoint top = valueToPoint(xMin, level);
        band.left = top.x;
        band.top = top.y;
        context->setFillColor(zones.color(i));
        context->drawRect(band, kDrawFilled);
    }
}

void COrvalisView::drawCursor(CDrawContext* context)
{
    if (!mouseInside || !cursorEnabled || !dataY || dataCount <= 0 || zooming)
        return;
    const CPoint pointer = cursorPoint;
    // Beside the data the read-out holds its nearest end rather than a loudness of 0.
    const float x = maxFloat(minFloat(pointToXValue(pointer), dataXLast), dataXFirst);
    const float y = getValueAt(x);
    CPoint curve = valueToPoint(x, y);
    clampToPlot(curve);
    // The box hangs from the pointer, but never out of the view.
    const CCoord boxBottom =
        std::min(std::max(pointer.y, size.top + kBoxHeight), size.bottom);
    CCoord boxLeft = pointer.x - kBoxWidth / 2;
    if (pointer.x <= size.left + kBoxWidth / 2)
        boxLeft = size.left;
    else if (pointer.x >= size.right - kBoxWidth / 2)
        boxLeft = size.right - kBoxWidth;
    const CRect box(boxLeft, boxBottom - kBoxHeight, boxLeft + kBoxWidth, boxBottom);

    context->setFrameColor(dataColor);
    context->setFillColor(canvasColor);
    context->setFontColor(dataColor);
    context->setLineWidth(1);
    context->setDrawMode(kAliasing);
    context->setLineStyle(kLineOnOffDash);
    // From the circle to the box.
    if (curve.y > boxBottom)
    {
        context->moveTo(CPoint(curve.x, curve.y - kCircleRadius));
        context->lineTo(CPoint(curve.x, boxBottom));
    }
    else
    {
        context->moveTo(CPoint(curve.x, curve.y + kCircleRadius));
        context->lineTo(CPoint(curve.x, box.top));
    }
    context->setDrawMode(kAntiAliasing);
    context->setLineStyle(kLineSolid);
    context->drawEllipse(CRect(curve.x - kCircleRadius, curve.y - kCircleRadius,
                               curve.x + kCircleRadius, curve.y + kCircleRadius),
                         kDrawStroked);
    context->drawRect(box, kDrawFilledAndStroked);

    char text[LoudnessMeter::kTimeTextLength + 1];
    boundedFormat(text, LoudnessMeter::kTimeTextLength, "SL: %+2.1f", y + yLabelOffset);
    context->setFont(kNormalFontBig);
    context->drawString(text, CRect(box.left, boxBottom - 27, box.right, boxBottom - 15),
                        kCenterText, true);
    LoudnessMeter::formatTime(text, x, LoudnessMeter::kNarrowTime);
    context->setFont(kNormalFontSmaller);
    context->drawString(text, CRect(box.left, boxBottom - 15, box.right, boxBottom - 2),
                        kCenterText, true);
}

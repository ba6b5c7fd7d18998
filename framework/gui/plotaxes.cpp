// CPlotAxes's ranges, value-to-pixel mapping, grids, tick labels and drawing order.
#include "plotaxes.h"

#include "guimath.h"
#include "palette.h"

#include "boundedtext.h"
#include "minmax.h"
#include "settings.h"

#include "vstgui/bitmap.h"

#include <algorithm>
#include <cmath>

namespace
{
// The floor for spans and minimums before they are inverted, so an empty or zero range gives a
// large finite scale instead of a division by zero.
constexpr float kMinSpan = 1e-8f;
constexpr float kTwoPi = 6.2831855f;
// Pixels from the cross-hair within which grid lines and labels fade.
constexpr CCoord kFadeDistance = 36;

// Takes the colour by value and returns a copy with the new alpha.
CColor withAlpha(CColor color, uint8_t alpha)
{
    color.alpha = alpha;
    return color;
}
} // namespace

// Finds the grid value at or below min + offset that lies a whole number of steps from origin,
// held between one step below min + offset and one step above max + offset. With min 3, max 100,
// offset 0, origin 5 and step 10, floor(-0.2) = -1 gives -5, which lies within -7 and 110. Callers
// that add a step then get 5.
float gridStart(float min, float max, float offset, float origin, float step)
{
    float start = std::floor((min + offset - origin) / step) * step + origin;
    start = minFloat(start, max + offset + step);
    return maxFloat(start, min + offset - step);
}

// The control's own tag is -1, and selectionTag is kept apart from it.
CPlotAxes::CPlotAxes(const CRect& size, CControlListener* listener, int32_t selectionTag,
                     CBitmap* background)
    : CControl(size, listener, -1, background), axisColor(kAxisColor), dataColor(kDataColor),
      dataFillColor(kFillColor), canvasColor(kBackColor), gridColor(kGridColor),
      selectionTag(selectionTag)
{
    // Every marker starts in the data colour. (Copying the member instead trips a false
    // buffer-overflow warning of GCC 12 at -O3.)
    for (CColor& color : markerColor)
        color = kDataColor;
    setWheelInc(0.05f);
    setWantsIdle(false);
    // The pixel reciprocals come from the view size as it is at this call.
    updatePixelScale();
    setXRange(0, 100);
    setYRange(0, 100);
    setTransparency(true);
    setMouseEnabled(false);
}

void CPlotAxes::updatePixelScale()
{
    // The last pixel lies width - 1 from the left, so a 101-pixel view gives 1/100. The floor of 1
    // keeps a view of one pixel or less from dividing by zero.
    invWidth = 1.f / static_cast<float>(maxDouble(size.getWidth() - 1, 1));
    invHeight = 1.f / static_cast<float>(maxDouble(size.getHeight() - 1, 1));
}

void CPlotAxes::setAxisColor(const CColor& color)
{
    if (changeTo(axisColor, color))
        setDirty();
}

void CPlotAxes::setDataColor(const CColor& color)
{
    if (changeTo(dataColor, color))
        setDirty();
}

void CPlotAxes::setDataFillColor(const CColor& color)
{
    if (changeTo(dataFillColor, color))
        setDirty();
}

void CPlotAxes::setCanvasColor(const CColor& color)
{
    if (changeTo(canvasColor, color))
        setDirty();
}

void CPlotAxes::setGridColor(const CColor& color)
{
    if (changeTo(gridColor, color))
        setDirty();
}

void CPlotAxes::setXRange(float a, float b)
{
    // An unchanged pair returns without a redraw, and bounds given in either order are sorted.
    if (a == xMin && b == xMax)
        return;
    xMin = minFloat(a, b);
    xMax = maxFloat(a, b);
    xScale = 1.f / maxFloat(xMax - xMin, kMinSpan);
    // The logarithmic mapping divides by the minimum, floored so that a minimum of 0 or below does
    // not divide by zero. For 20 to 20000, logXSpan is ln 1000, about 6.91.
    invXMin = 1.f / maxFloat(xMin, kMinSpan);
    logXSpan = std::log(maxFloat(xMax, kMinSpan) * invXMin);
    // Equal bounds have no logarithmic span either: floored like the linear one.
    invLogXSpan = 1.f / maxFloat(logXSpan, kMinSpan);
    setDirty();
}

void CPlotAxes::setYRange(float a, float b)
{
    if (a == yMin && b == yMax)
        return;
    yMin = minFloat(a, b);
    yMax = maxFloat(a, b);
    yScale = 1.f / maxFloat(yMax - yMin, kMinSpan);
    setDirty();
}

void CPlotAxes::setXGridStep(float step)
{
    if (changeTo(xGridStep, step))
        setDirty();
}

void CPlotAxes::setXLabelOffset(float offset)
{
    if (changeTo(xLabelOffset, offset))
        setDirty();
}

void CPlotAxes::setXGridOrigin(float origin)
{
    if (changeTo(xGridOrigin, origin))
        setDirty();
}

void CPlotAxes::setXLabelsVisible(bool visible)
{
    if (changeTo(xLabelsVisible, visible))
        setDirty();
}

void CPlotAxes::setYGridStep(float step)
{
    if (changeTo(yGridStep, step))
        setDirty();
}

void CPlotAxes::setYLabelOffset(float offset)
{
    if (changeTo(yLabelOffset, offset))
        setDirty();
}

void CPlotAxes::setYGridOrigin(float origin)
{
    if (changeTo(yGridOrigin, origin))
        setDirty();
}

void CPlotAxes::setYLabels(bool visible, bool onRight)
{
    const bool visibleChanged = changeTo(yLabelsVisible, visible);
    if (changeTo(yLabelsOnRight, onRight) || visibleChanged)
        setDirty();
}

void CPlotAxes::setPlotMode(int32_t mode)
{
    if (changeTo(plotMode, mode))
        setDirty();
}

void CPlotAxes::setFrameVisible(bool visible)
{
    if (changeTo(frameVisible, visible))
        setDirty();
}

void CPlotAxes::setFineFactor(float factor)
{
    // Stored without a redraw, like the cursor and highlight flags below; each takes effect when
    // it is next used.
    fineFactor = factor;
}

void CPlotAxes::setMarkerRadius(int8_t pixels)
{
    if (changeTo(markerRadius, pixels))
        setDirty();
}

void CPlotAxes::setCursorEnabled(bool enabled)
{
    cursorEnabled = enabled;
}

void CPlotAxes::setGridHighlight(bool highlight)
{
    gridHighlight = highlight;
}

CPoint CPlotAxes::valueToPoint(float x, float y) const
{
    const double width = size.getWidth();
    const double height = size.getHeight();
    double px = 0;
    double py = 0;
    // Linear maps each range onto width - 1 and height - 1 pixels, with yMax at the top: x 25 on 0
    // to 100 in a 101-pixel view lands 25 pixels from the left.
    switch (plotMode)
    {
    case kPlotModeLinear:
        px = size.left + (width - 1) * (double(x) - xMin) * xScale;
        py = size.top + (height - 1) * (double(yMax) - y) * yScale;
        break;
    case kPlotModeLogX:
        // Log X places x by ln(x / xMin) over the log span: on 20 to 20000, x 200 gives ln 10 / ln
        // 1000, a third of the width.
        px = size.left + (width - 1) * std::log(x * invXMin) * invLogXSpan;
        py = size.top + (height - 1) * (double(yMax) - y) * yScale;
        break;
    case kPlotModePolar:
    {
        // Polar takes y as the radius from the centre, with yMax reaching the edges, and x as the
        // angle, one full turn over the x range. It starts to the right and turns
        // counter-clockwise on screen because the sine is subtracted.
        const float radius = (y - yMin) * yScale;
        const float angle = (x - xMin) * xScale * kTwoPi;
        px = (size.left + size.right) * 0.5 + (width - 1) * std::cos(angle) * radius * 0.5;
        py = (size.top + size.bottom) * 0.5 - (height - 1) * std::sin(angle) * radius * 0.5;
        break;
    }
    default:
        break;
    }
    // Rounded half away from zero with saturation, then held within one pixel outside the view, so
    // off-range values draw just past the edge.
    CPoint point(roundToInt(px), roundToInt(py));
    clampToPlot(point);
    return point;
}

float CPlotAxes::pointToXValue(const CPoint& point) const
{
    switch (plotMode)
    {
    case kPlotModeLinear:
        // The inverse of the linear mapping through invWidth: 25 pixels from the left of a
        // 101-pixel view on 0 to 100 reads 25.
        return xMin + (xMax - xMin) * roundToInt(point.x - size.left) * invWidth;
    case kPlotModeLogX:
        return xMin * std::exp(roundToInt(point.x - size.left) * invWidth * logXSpan);
    case kPlotModePolar:
    {
        // The offsets from the centre are cross-scaled by the other side's size to undo the
        // ellipse. atan2 gives -pi to pi, so points below the centre read below xMin, down to xMin
        // minus half the range.
        const float angle =
            std::atan2(static_cast<float>(((size.top + size.bottom) - 2 * point.y) * size.getWidth()),
                       static_cast<float>((2 * point.x - (size.left + size.right)) * size.getHeight()));
        return xMin + (xMax - xMin) * angle / kTwoPi;
    }
    default:
        return 0.f;
    }
}

float CPlotAxes::pointToYValue(const CPoint& point) const
{
    switch (plotMode)
    {
    case kPlotModeLinear:
    case kPlotModeLogX:
        // Counted from the top: the top row reads yMax, and the row height - 1 below it reads
        // yMin.
        return yMax + (yMax - yMin) * roundToInt(size.top - point.y) * invHeight;
    case kPlotModePolar:
    {
        const float dx = static_cast<float>(point.x - (size.left + size.right) * 0.5) * invWidth;
        const float dy = static_cast<float>(point.y - (size.top + size.bottom) * 0.5) * invHeight;
        // The distance from the centre in half-view units, so the midpoints of the edges read
        // yMax. fastSqrt makes it good to a few percent.
        return yMin + (yMax - yMin) * 2 * fastSqrt(dx * dx + dy * dy);
    }
    default:
        return 0.f;
    }
}

void CPlotAxes::clampToPlot(CPoint& point) const
{
    // The same one-pixel margin that valueToPoint applies.
    point.x = std::min(std::max(point.x, size.left - 1), size.right + 1);
    point.y = std::min(std::max(point.y, size.top - 1), size.bottom + 1);
}

CPoint CPlotAxes::normalizedToPoint(float nx, float ny) const
{
    return valueToPoint(xMin + (xMax - xMin) * nx, yMin + (yMax - yMin) * ny);
}

// The caller's point is clamped in place before it is read back. In log mode the result is still a
// linear share of the value range.
float CPlotAxes::normalizeX(CPoint& point, float min, float inverseSpan) const
{
    clampToPlot(point);
    return (pointToXValue(point) - min) * inverseSpan;
}

float CPlotAxes::normalizeY(CPoint& point, float min, float inverseSpan) const
{
    clampToPlot(point);
    return (pointToYValue(point) - min) * inverseSpan;
}

float CPlotAxes::pointToNormalizedX(CPoint& point) const
{
    return normalizeX(point, xMin, xScale);
}

float CPlotAxes::pointToNormalizedY(CPoint& point) const
{
    return normalizeY(point, yMin, yScale);
}

void CPlotAxes::drawBackground(CDrawContext* context)
{
    // The canvas colour is filled only for an opaque view, and the constructor makes the view
    // transparent.
    if (!getTransparency())
    {
        context->setFillColor(canvasColor);
        context->drawRect(size, kDrawFilled);
    }
    if (pBackground)
        pBackground->draw(context, size, CPoint(0, 0), 1.f);
}

void CPlotAxes::draw(CDrawContext* context)
{
    // The grid is drawn after the data so it lies on top. The cursor shows only while the mouse is
    // inside, and the markers come last, above everything else.
    drawBackground(context);
    drawData(context);
    switch (plotMode)
    {
    case kPlotModeLinear:
        drawLinearGrid(context);
        break;
    case kPlotModePolar:
        drawPolarGrid(context);
        break;
    case kPlotModeLogX:
        drawLogGrid(context);
        break;
    default:
        break;
    }
    if (mouseInside)
        drawCursor(context);
    drawMarkers(context);
    setDirty(false);
}

uint8_t CPlotAxes::fadeAlpha(CCoord distance, uint8_t alpha) const
{
    // A linear fade with distance from the cursor: 18 pixels away with alpha 255 gives 255 x 18 /
    // 36 = 127.5, cut to 127. A line on the cursor vanishes.
    const CCoord away = std::fabs(distance);
    if (away >= kFadeDistance)
        return alpha;
    return static_cast<uint8_t>(alpha * away / kFadeDistance);
}

void CPlotAxes::setGridColors(CDrawContext* context, CCoord cursorDistance)
{
    // Grid lines and their labels fade by the same distance, and only when the mouse is inside
    // with highlighting on.
    const bool fading = mouseInside && gridHighlight;
    context->setFrameColor(
        fading ? withAlpha(gridColor, fadeAlpha(cursorDistance, gridColor.alpha)) : gridColor);
    context->setFontColor(
        fading ? withAlpha(axisColor, fadeAlpha(cursorDistance, axisColor.alpha)) : axisColor);
}

void CPlotAxes::drawVerticalGridLines(CDrawContext* context, float firstValue, float step,
                                      bool logarithmic)
{
    // In log mode step is a ratio, so 10 gives one line per decade; otherwise the step is added.
    const auto next = [step, logarithmic](float value) {
        return logarithmic ? value * step : value + step;
    };
    walkGrid(firstValue, xMax + xLabelOffset, true, next, [&](float value) {
        // Each grid value is a label value, and its line is drawn at value - xLabelOffset.
        const CPoint point = valueToPoint(value - xLabelOffset, yMin);
        setGridColors(context, point.x - cursorPoint.x);
        // The line at the maximum would lie on the frame; its label still shows.
        if (value != xMax)
        {
            context->moveTo(CPoint(point.x, logarithmic ? size.bottom : size.top));
            context->lineTo(CPoint(point.x, logarithmic ? size.top : size.bottom));
        }
        if (xLabelsVisible)
            drawXLabel(context, value, nullptr);
    });
}

void CPlotAxes::drawHorizontalGridLines(CDrawContext* context)
{
    // Without a positive step there are no horizontal lines and no labels.
    if (yGridStep <= 0)
        return;
    const float step = yGridStep;
    // The added step skips the value that gridStart returns, which lies at or below yMin +
    // yLabelOffset.
    const float first = gridStart(yMin, yMax, yLabelOffset, yGridOrigin, step) + step;
    walkGrid(first, yMax + yLabelOffset, false, [step](float value) { return value + step; },
             [&](float value) {
                 const CPoint point = valueToPoint(xMin, value - yLabelOffset);
                 setGridColors(context, point.y - cursorPoint.y);
                 context->moveTo(CPoint(size.left, point.y));
                 context->lineTo(CPoint(size.right, point.y));
                 if (yLabelsVisible)
                     drawYLabel(context, value, nullptr);
             });
}

void CPlotAxes::drawFrameRect(CDrawContext* context)
{
    if (!frameVisible)
        return;
    context->setLineStyle(kLineSolid);
    context->setFrameColor(axisColor);
    context->drawRect(size, kDrawStroked);
}

void CPlotAxes::drawLinearGrid(CDrawContext* context)
{
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setFont(kNormalFont);
    // Grid lines are dashed; drawFrameRect switches back to solid for the frame.
    context->setLineStyle(kLineOnOffDash);
    if (xGridStep > 0)
        drawVerticalGridLines(
            context, gridStart(xMin, xMax, xLabelOffset, xGridOrigin, xGridStep) + xGridStep,
            xGridStep, false);
    drawHorizontalGridLines(context);
    drawFrameRect(context);
}

void CPlotAxes::drawLogGrid(CDrawContext* context)
{
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setFont(kNormalFont);
    context->setLineStyle(kLineOnOffDash);
    // Both logarithms need a positive step and origin. With origin 10, step 10, xMin 20 and xMax
    // above 100, ceil(ln 2 / ln 10) = 1 gives first 100, and the lines start at 1000.
    if (xGridStep > 0 && xGridOrigin > 0)
    {
        const float logStep = std::log(xGridStep);
        float first = xGridOrigin *
                      std::exp(logStep * std::ceil(std::log(xMin / xGridOrigin) / logStep));
        first = minFloat(first, xMax);
        first = maxFloat(first, xMin);
        // The first value at or above the minimum gets no line of its own.
        drawVerticalGridLines(context, first * xGridStep, xGridStep, true);
    }
    drawHorizontalGridLines(context);
    drawFrameRect(context);
}

void CPlotAxes::drawPolarGrid(CDrawContext* context)
{
    // Antialiased for the rings and coloured once here, so the polar grid does not fade near the
    // cursor.
    context->setDrawMode(kAntiAliasing);
    context->setLineWidth(1);
    context->setFont(kNormalFont);
    context->setLineStyle(kLineOnOffDash);
    context->setFrameColor(gridColor);
    context->setFontColor(axisColor);
    if (yGridStep > 0)
    {
        const float step = yGridStep;
        const float span = xMax - xMin;
        const float first = gridStart(yMin, yMax, yLabelOffset, yGridOrigin, step) + step;
        walkGrid(first, yMax + yLabelOffset, false, [step](float v) { return v + step; },
                 [&](float value) {
                     // Each ring has radius value - yLabelOffset. The quarter turns give its
                     // extremes: half the x range gives the left edge, a quarter gives the top,
                     // xMin gives the right and three quarters give the bottom.
                     const float radius = value - yLabelOffset;
                     // Each edge one pixel right of and below its mapped point.
                     const CRect ring(valueToPoint(xMin + span / 2, radius).x + 1,
                                      valueToPoint(xMin + span / 4, radius).y + 1,
                                      valueToPoint(xMin, radius).x + 1,
                                      valueToPoint(xMin + 3 * span / 4, radius).y + 1);
                     context->drawEllipse(ring, kDrawStroked);
                     if (yLabelsVisible)
                         drawYLabel(context, value, nullptr);
                 });
    }
    if (xGridStep > 0)
    {
        // Unlike the rings, the spokes start at the value gridStart returns, with no step added.
        const float step = xGridStep;
        // Radius yMin maps to the centre, and each spoke runs out to radius yMax.
        const CPoint centre = valueToPoint(xMin, yMin);
        // Summed in single precision: over a full turn the last spoke may land on the first.
        walkGrid(gridStart(xMin, xMax, xLabelOffset, xGridOrigin, step), xMax + xLabelOffset,
                 false, [step](float v) { return v + step; }, [&](float value) {
                     context->moveTo(centre);
                     context->lineTo(valueToPoint(value - xLabelOffset, yMax));
                     if (xLabelsVisible)
                         drawXLabel(context, value, nullptr);
                 });
    }
    if (frameVisible)
    {
        context->setLineStyle(kLineSolid);
        context->setFrameColor(axisColor);
        // The polar frame is the ellipse inscribed in the view.
        context->drawEllipse(size, kDrawStroked);
    }
}

void CPlotAxes::drawXLabel(CDrawContext* context, float value, const char* format)
{
    // Labels sit in a 9-pixel band ending 2 pixels above the bottom, right-aligned up to 1 pixel
    // left of their line; within 26 pixels of the left edge they move to the right of it.
    const CPoint point = valueToPoint(value - xLabelOffset, yMin);
    // Eight characters and the terminator. Values under 1000 print as whole numbers and larger
    // ones in thousands, so 1500 gives 1.5k.
    char text[9];
    if (format)
        boundedFormat(text, 8, format, value);
    else if (value < 1000)
        boundedFormat(text, 8, "%2.0f", value);
    else
        boundedFormat(text, 8, "%2.1fk", value * 0.001);
    // Left of its line, or right of it where the left edge is near.
    if (point.x - 26 < size.left)
        context->drawString(text, CRect(point.x + 1, size.bottom - 11, point.x + 45, size.bottom - 2),
                            kLeftText, true);
    else
        context->drawString(text, CRect(point.x - 45, size.bottom - 11, point.x - 1, size.bottom - 2),
                            kRightText, true);
}

void CPlotAxes::drawYLabel(CDrawContext* context, float value, const char* format)
{
    const CPoint point = valueToPoint(xMin, value - yLabelOffset);
    // The y formats force a sign, so 6 prints as +6.
    char text[9];
    if (format)
        boundedFormat(text, 8, format, value);
    else if (value < 1000)
        boundedFormat(text, 8, "%+2.0f", value);
    else
        boundedFormat(text, 8, "%+2.1fk", value * 0.001);
    // Above its line, or below it where the top edge is near.
    const CCoord top = point.y - 10 < size.top ? point.y + 2 : point.y - 10;
    // On the right, labels are right-aligned in a 39-pixel box ending 1 pixel before the edge;
    // otherwise they start 2 pixels right of xMin's column.
    if (yLabelsOnRight)
        context->drawString(text, CRect(size.right - 40, top, size.right - 1, top + 9),
                            kRightText, true);
    else
        context->drawString(text, CRect(point.x + 2, top, point.x + 41, top + 9), kLeftText,
                            true);
}

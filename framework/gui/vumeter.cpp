// CVUMeter: a vertical bar meter on a plot frame, coloured by level zones, with a scale of
// ticks and an optional peak-hold line with its read-out.
#include "vumeter.h"

#include "guimath.h"

#include "boundedtext.h"
#include "minmax.h"

#include <algorithm>
#include <cmath>

namespace
{
// Keeps the reset level just inside the scale, so that an empty meter draws no bar.
constexpr float kLevelInset = 1e-8f;
// Pixels around the peak read-out within which scale ticks fade.
constexpr CCoord kReadOutFade = 25;
// The bar's zone colours are translucent over the ticks.
constexpr uint8_t kBarAlpha = 96;
} // namespace

CVUMeter::CVUMeter(const CRect& size, float min, float max, CBitmap* background,
                   int8_t numZones)
    : CPlotAxes(size, nullptr, -1, background),
      zones(std::max<int8_t>(numZones, 1), dataColor, valueCeiling)
{
    xLabelsVisible = false;
    xGridStep = 0;
    yLabelsVisible = true;
    yLabelsOnRight = true;
    yGridStep = 10;
    frameVisible = false;
    setYRange(min, max);
    setTransparency(true);
    resetPeak();
}

CMouseEventResult CVUMeter::onMouseDown(CPoint&, const CButtonState&)
{
    resetPeak();
    return kMouseEventHandled;
}

void CVUMeter::setValue(float value)
{
    // NaN is no level: the floor, never a full bar.
    value = clampFloat(value, valueFloor, valueCeiling);
    if (value == level)
        return;
    level = value;
    peak = inverted ? minFloat(peak, level) : maxFloat(peak, level);
    setDirty();
}

void CVUMeter::resetPeak()
{
    if (inverted)
    {
        peak = valueCeiling;
        level = yMax - kLevelInset;
    }
    else
    {
        peak = valueFloor;
        level = yMin + kLevelInset;
    }
    setDirty();
}

void CVUMeter::setInverted(bool state)
{
    if (state == inverted)
        return;
    inverted = state;
    resetPeak();
}

void CVUMeter::setZoneColor(const CColor& color, int8_t index)
{
    if (zones.setColor(color, index))
        setDirty();
}

void CVUMeter::setZoneLimit(float limit, int8_t index)
{
    if (zones.setLimit(limit, index))
        setDirty();
}

void CVUMeter::setValueFloor(float floor)
{
    if (floor == valueFloor)
        return;
    valueFloor = floor;
    resetPeak();
}

void CVUMeter::setValueCeiling(float ceiling)
{
    if (ceiling == valueCeiling)
        return;
    valueCeiling = ceiling;
    resetPeak();
}

void CVUMeter::setPeakHold(bool hold)
{
    if (hold == peakHold)
        return;
    peakHold = hold;
    setMouseEnabled(hold);
    resetPeak();
}

float CVUMeter::getPeak() const
{
    return peakHold ? peak : 0.f;
}

void CVUMeter::setPeak(float value)
{
    if (value == peak)
        return;
    peak = value;
    setDirty();
}

CCoord CVUMeter::levelToPixelY(float value) const
{
    return roundToInt(size.top + (size.getHeight() - 1) * (double(yMax) - value) * yScale);
}

int8_t CVUMeter::getZoneIndex(float value) const
{
    int8_t below = 0;
    for (int8_t zone = 0; zone < zones.size(); zone++)
        if (zones.limit(zone) < value)
            below++;
    return below;
}

const CColor& CVUMeter::zoneColor(float value) const
{
    return zones.color(std::min<int8_t>(getZoneIndex(value), zones.size() - 1));
}

void CVUMeter::draw(CDrawContext* context)
{
    drawBackground(context);
    if (frameVisible)
    {
        context->setDrawMode(kAliasing);
        context->setFrameColor(axisColor);
        context->drawRect(size, kDrawStroked);
    }
    const CCoord peakY = std::min(std::max(levelToPixelY(peak), size.top), size.bottom - 1);
    if (yGridStep > 0)
        drawScale(context, peakY);
    drawBar(context);
    if (peakHold)
        drawPeak(context, peakY);
    setDirty(false);
}

void CVUMeter::drawScale(CDrawContext* context, CCoord peakY)
{
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFont(kNormalFont);
    const float step = yGridStep;
    // The first tick at or above the bottom of the scale, so both ends can carry one.
    float first = std::ceil((yMin + yLabelOffset - yGridOrigin) / step) * step + yGridOrigin;
    first = minFloat(first, yMax + yLabelOffset + step);
    first = maxFloat(first, yMin + yLabelOffset - step);
    walkGrid(first, yMax + yLabelOffset, true, [step](float v) { return v + step; },
             [&](float value) {
                 const CCoord row = levelToPixelY(value - yLabelOffset);
                 // Ticks fade where they would run into the peak's read-out.
                 const CCoord distance = inverted ? row - peakY - 9 : row - peakY;
                 CColor color = axisColor;
                 if (peakHold && std::fabs(distance) <= kReadOutFade)
                     color.alpha = fadeAlpha(distance, 255);
                 context->setFrameColor(color);
                 context->setFontColor(color);
                 context->moveTo(CPoint(size.left, row));
                 context->lineTo(CPoint(size.right, row));
                 if (!yLabelsVisible)
                     return;
                 char text[9];
                 boundedFormat(text, 8, "%+2.1f", value);
                 context->drawString(text, CRect(size.left, row - 10, size.right, row - 1),
                                     kRightText, true);
             });
}

void CVUMeter::drawZoneSegment(CDrawContext* context, CRect& segment, float upTo, int8_t zone)
{
    segment.bottom = segment.top;
    segment.top = levelToPixelY(upTo);
    CColor color = zones.color(zone);
    color.alpha = kBarAlpha;
    context->setFillColor(color);
    context->drawRect(segment, kDrawFilled);
}

void CVUMeter::drawBar(CDrawContext* context)
{
    context->setDrawMode(kAliasing);
    if (inverted)
    {
        // From the level's row up to the top edge.
        const CCoord edge = std::min(levelToPixelY(level), size.bottom - 1);
        CRect segment(size.left, edge, size.right, edge);
        float value = level;
        for (int8_t zone = getZoneIndex(level); value < yMax && zone < zones.size(); zone++)
        {
            value = maxFloat(minFloat(zones.limit(zone), yMax), yMin);
            drawZoneSegment(context, segment, value, zone);
        }
        return;
    }
    // From the bottom edge up to the level, each part in its zone's colour.
    CRect segment(size.left, size.bottom, size.right, size.bottom);
    float value = yMin;
    const float top = minFloat(yMax, level);
    for (int8_t zone = getZoneIndex(yMin); value < top && zone < zones.size(); zone++)
    {
        value = minFloat(minFloat(zones.limit(zone), level), yMax);
        drawZoneSegment(context, segment, value, zone);
    }
}

void CVUMeter::drawPeak(CDrawContext* context, CCoord peakY)
{
    const CColor& color = zoneColor(peak);
    context->setDrawMode(kAliasing);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(color);
    context->setFontColor(color);
    context->setFont(kNormalFont);
    context->moveTo(CPoint(size.left, peakY));
    context->lineTo(CPoint(size.right - 1, peakY));
    if (!yLabelsVisible)
        return;
    char text[9];
    boundedFormat(text, 8, "%+2.1f", peak + yLabelOffset);
    // Beside the line, on the side away from the nearer edge.
    const bool below = inverted ? peakY <= size.bottom - 10 : peakY < size.top + 10;
    const CRect box = below ? CRect(size.left, peakY + 2, size.right, peakY + 11)
                            : CRect(size.left, peakY - 10, size.right, peakY - 1);
    context->drawString(text, box, kRightText, true);
}

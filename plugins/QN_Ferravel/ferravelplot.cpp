// CFerravelPlot: the placement window's plot, in which each source is a circle that is
// dragged by azimuth and elevation, switched by a click and widened with the wheel.
#include "ferravelplot.h"

#include "normalised.h"

namespace
{
// The radius of a source without width; the marker radius is that of full width.
constexpr int kNarrowRadius = 10;
} // namespace

CFerravelPlot::CFerravelPlot(const CRect& size, CControlListener* listener,
                             int32_t selectionTag, CBitmap* background)
    : CPlotAxes(size, listener, selectionTag, background)
{
}

CCoord CFerravelPlot::sourceRadius(int8_t index) const
{
    // A host may store any size; limited, a width beyond the range still draws a circle
    // that fits the hit distance, never one larger or turned inside out.
    const float size = limitNormalised(getMarkerSize(index));
    return static_cast<int>(static_cast<float>(markerRadius - kNarrowRadius) * size) +
           kNarrowRadius;
}

void CFerravelPlot::drawMarkers(CDrawContext* context)
{
    setMarkerPen(context);
    for (int8_t i = 0; i < markerCount; i++)
        if (markerFlags[i] & kMarkerVisible)
            drawSource(context, i);
}

void CFerravelPlot::drawSource(CDrawContext* context, int8_t index)
{
    const CRect circle = markerCircle(index, sourceRadius(index));
    const bool on = markerActive[index] > 0.5f;
    const CColor activeFill = index == selectedMarker ? dataColor : dataFillColor;
    const CColor outline = on ? canvasColor : axisColor;
    context->setFillColor(on ? activeFill : canvasColor);
    context->drawEllipse(circle, kDrawFilled);
    context->setFrameColor(outline);
    context->drawEllipse(circle, kDrawStroked);
    CColor numberColor = outline;
    if (on)
        numberColor.alpha = 255;
    drawMarkerNumber(context, index, circle, numberColor);
}

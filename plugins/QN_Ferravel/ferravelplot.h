// CFerravelPlot: the placement window's plot, in which each source is a circle that is
// dragged by azimuth and elevation, switched by a click and widened with the wheel.
#pragma once

#include "plotaxes.h"

// The circles grow with the sources' widths from 10 pixels to the marker radius, and show
// the selected source in the data colour, the other active one in the fill colour and a
// switched-off one as an outline.
class CFerravelPlot : public CPlotAxes
{
public:
    CFerravelPlot(const CRect& size, CControlListener* listener, int32_t selectionTag,
                  CBitmap* background);

    void drawMarkers(CDrawContext* context) override;
    // The drawn radius of a marker in pixels, from its size limited to 0..1.
    CCoord sourceRadius(int8_t index) const;

private:
    void drawSource(CDrawContext* context, int8_t index);
};

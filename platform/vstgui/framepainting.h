// What every painter does to paint a frame, whatever it paints with: the region to repaint
// and what the views draw there.
#pragma once

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <vector>

// The part of region inside the frame; empty when nothing of it is.
CRect frameArea(CFrame* frame, const CRect& region);
// What the frame's views draw over area, each within its own rectangle, in their order.
std::vector<DrawOp> recordFrameArea(CFrame* frame, const CRect& area);
// The part of the frame that its window has waiting to be painted, which is then empty.
CRect takePendingFrameArea(CFrame* frame);

// Paints that part with the painter (CairoPainter, GdiplusPainter) onto surface; returns the
// painted region.
template <typename Painter, typename Surface>
CRect paintPending(Painter& painter, Surface* surface, CFrame* frame)
{
    const CRect area = takePendingFrameArea(frame);
    painter.paintRegion(surface, frame, area);
    return area;
}

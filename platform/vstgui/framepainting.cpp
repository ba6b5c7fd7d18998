// What every painter does to paint a frame, whatever it paints with: the region to repaint
// and what the views draw there.
#include "vstgui/framepainting.h"

#include "vstgui/platformwindow.h"

CRect frameArea(CFrame* frame, const CRect& region)
{
    CRect area = region;
    area.normalize();
    area.bound(frame->getViewSize());
    return area;
}

std::vector<DrawOp> recordFrameArea(CFrame* frame, const CRect& area)
{
    RecordingDrawContext context(frame->getViewSize());
    frame->drawRect(&context, area);
    return context.ops();
}

CRect takePendingFrameArea(CFrame* frame)
{
    IPlatformWindow* window = frame->getPlatformWindow();
    if (!window || !window->hasPendingRegion())
        return CRect();
    return frameArea(frame, window->takePendingRegion());
}

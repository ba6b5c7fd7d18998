// IPlatformWindow: where a frame shows, how it learns what to repaint, and how the platform
// that shows it is chosen; HeadlessWindow, the window of tests and of libraries without one.
#include "vstgui/platformwindow.h"

#include <algorithm>

namespace
{
PlatformWindowFactory installedFactory = nullptr;
} // namespace

void IPlatformWindow::invalidRect(const CRect& rect)
{
    CRect added = rect;
    added.normalize();
    if (added.isEmpty())
        return;
    if (!pending)
    {
        region = added;
        pending = true;
        return;
    }
    region.left = std::min(region.left, added.left);
    region.top = std::min(region.top, added.top);
    region.right = std::max(region.right, added.right);
    region.bottom = std::max(region.bottom, added.bottom);
}

CRect IPlatformWindow::takePendingRegion()
{
    CRect taken = pending ? region : CRect();
    pending = false;
    return taken;
}

void setPlatformWindowFactory(PlatformWindowFactory factory)
{
    installedFactory = factory;
}

IPlatformWindow* createPlatformWindow(void* parent, bool offscreen, CFrame* frame)
{
    if (!installedFactory)
        return new HeadlessWindow(frame);
    IPlatformWindow* window = installedFactory(parent, offscreen, frame);
    return window ? window : new HeadlessWindow(frame, true);
}

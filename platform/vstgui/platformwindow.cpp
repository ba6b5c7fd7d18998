// IPlatformWindow: where a frame shows, how it learns what to repaint, and how the platform
// that shows it is chosen; HeadlessWindow, the window of tests and of libraries without one.
#include "vstgui/platformwindow.h"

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
    if (pending)
        region.unite(added);
    else
        region = added;
    pending = true;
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

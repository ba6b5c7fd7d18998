// IPlatformWindow: where a frame shows, how it learns what to repaint, and how the platform
// that shows it is chosen; HeadlessWindow, the window of tests and of libraries without one.
#pragma once

#include "vstgui/geometry.h"

#include <cstdint>

class CFrame;
class COptionMenu;

class IPlatformWindow
{
public:
    explicit IPlatformWindow(CFrame* frame) : frame(frame) {}
    virtual ~IPlatformWindow() = default;
    IPlatformWindow(const IPlatformWindow&) = delete;
    IPlatformWindow& operator=(const IPlatformWindow&) = delete;

    // Adds to the region waiting to be painted (one rectangle around all of it).
    void invalidRect(const CRect& rect);
    bool hasPendingRegion() const { return pending; }
    // The region waiting to be painted, which is then empty.
    CRect takePendingRegion();

    virtual bool isVisible() const = 0;
    // False for the window that stands in for one the platform could not make.
    virtual bool isMade() const { return true; }
    // Hands the system's waiting events to the frame.
    virtual void handleEvents() {}
    // Paints the frame's pending region onto the window.
    virtual void paint() = 0;
    // Lets the user pick an entry of the menu; -1 when nothing was picked.
    virtual int32_t chooseMenuEntry(COptionMenu*) { return -1; }

protected:
    CFrame* const frame;

private:
    CRect region;
    bool pending = false;
};

// Shows nothing: the region waits until someone paints it (tests: CFrame::paintPending).
// It also stands in, never visible, for a window the platform could not make (no parent, a
// parent already gone, no display), so that the frame still works and its editor can tell
// the host that no window was made.
class HeadlessWindow : public IPlatformWindow
{
public:
    explicit HeadlessWindow(CFrame* frame, bool standsIn = false)
        : IPlatformWindow(frame), standsIn(standsIn), visible(!standsIn)
    {
    }

    bool isVisible() const override { return visible; }
    bool isMade() const override { return !standsIn; }
    void setVisible(bool state) { visible = state; }
    void paint() override { paintCalls++; }
    int32_t getPaintCalls() const { return paintCalls; }

private:
    const bool standsIn;
    bool visible;
    int32_t paintCalls = 0;
};

// Makes the window for a frame. parent is what the host passed to effEditOpen: its window,
// or an OffscreenCanvas when offscreen is true. Null when the platform cannot show it.
typedef IPlatformWindow* (*PlatformWindowFactory)(void* parent, bool offscreen, CFrame* frame);

// Installed by the platform layer that a plug-in library links; without one, every frame
// gets a HeadlessWindow. When the installed factory makes nothing, a stand-in does.
void setPlatformWindowFactory(PlatformWindowFactory factory);
IPlatformWindow* createPlatformWindow(void* parent, bool offscreen, CFrame* frame);

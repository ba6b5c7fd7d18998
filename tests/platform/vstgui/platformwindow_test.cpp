// Tests of the platform window: the pending region and the choice of window for a frame.
#include "vstgui/frame.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

namespace
{
// Arguments of the latest call to recordingFactory, kept so the test can check what CFrame passed.
struct FactoryCall
{
    void* parent;
    bool offscreen;
    CFrame* frame;
};
FactoryCall lastCall{};
// When true, the factory still records its call but returns nullptr, as a platform that cannot
// make a window.
bool declineWindows = false;

// Exists only so dynamic_cast can tell the factory's window from the HeadlessWindow the frame
// falls back to.
class MarkedWindow : public HeadlessWindow
{
public:
    using HeadlessWindow::HeadlessWindow;
};

IPlatformWindow* recordingFactory(void* parent, bool offscreen, CFrame* frame)
{
    lastCall = {parent, offscreen, frame};
    return declineWindows ? nullptr : new MarkedWindow(frame);
}
} // namespace

TEST(PlatformWindow, PendingRegionIsOneRectangleAroundEverythingInvalidated)
{
    HeadlessWindow window(nullptr);
    EXPECT_FALSE(window.hasPendingRegion());
    // Zero width: the rectangle is empty and leaves no pending region.
    window.invalidRect(CRect(5, 5, 5, 10));
    EXPECT_FALSE(window.hasPendingRegion()) << "an empty rectangle adds nothing";
    // The corners are given reversed. The union with (0,50,5,60) is (0,20,30,60), so the rectangle
    // counts as 10..30 by 20..40.
    window.invalidRect(CRect(30, 40, 10, 20));
    window.invalidRect(CRect(0, 50, 5, 60));
    EXPECT_EQ(window.takePendingRegion(), CRect(0, 20, 30, 60));
    // takePendingRegion empties the region, so a second call returns an empty CRect.
    EXPECT_EQ(window.takePendingRegion(), CRect());
}

TEST(PlatformWindow, TheInstalledFactoryMakesTheWindowAndHeadlessStandsIn)
{
    int parent = 0;
    setPlatformWindowFactory(recordingFactory);
    // Constructing the frame calls the factory once, with the host parent, offscreen false and the
    // frame itself.
    CFrame* frame = new CFrame(CRect(0, 0, 10, 10), &parent, nullptr);
    EXPECT_EQ(lastCall.parent, &parent);
    EXPECT_FALSE(lastCall.offscreen);
    EXPECT_EQ(lastCall.frame, frame);
    EXPECT_NE(dynamic_cast<MarkedWindow*>(frame->getPlatformWindow()), nullptr);
    EXPECT_TRUE(frame->getPlatformWindow()->isMade());
    frame->forget();

    declineWindows = true;
    // The factory declines here, so the frame has to fall back to a HeadlessWindow of its own.
    frame = new CFrame(CRect(0, 0, 10, 10), &parent, nullptr);
    IPlatformWindow* standIn = frame->getPlatformWindow();
    EXPECT_NE(dynamic_cast<HeadlessWindow*>(standIn), nullptr)
        << "a platform that cannot show the window leaves the frame headless";
    EXPECT_FALSE(standIn->isMade()) << "and its editor can tell";
    EXPECT_FALSE(standIn->isVisible());
    frame->forget();
    // The factory and flag are reset so later tests get the default window. That window reports
    // itself made.
    setPlatformWindowFactory(nullptr);
    declineWindows = false;

    frame = new CFrame(CRect(0, 0, 10, 10), &parent, nullptr);
    EXPECT_TRUE(frame->getPlatformWindow()->isMade()) << "headless by choice: the tests' window";
    frame->forget();
}

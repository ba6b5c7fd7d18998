// Tests of the Linux editor platform: offscreen canvases painted at idle, and headless
// frames where no window can be made.
#include "vstgui/cairo/linuxplatform.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/bitmap.h"
#include "vstgui/offscreencanvas.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// An editor whose parent is offscreen, so the frame treats its parent pointer as an
// OffscreenCanvas.
class OffscreenParent : public VSTGUIEditorInterface
{
public:
    bool isParentOffscreen() const override { return true; }
};

class LinuxPlatformTest : public ::testing::Test
{
protected:
    // Each test runs with the Linux platform installed, and uninstalls it afterwards.
    LinuxPlatformTest() { installLinuxEditorPlatform(); }
    ~LinuxPlatformTest() override { uninstallLinuxEditorPlatform(); }

    // Reads a pixel as one native-endian 32-bit value, so opaque black reads as 0xff000000.
    uint32_t pixel(const OffscreenCanvas& canvas, int x, int y)
    {
        uint32_t value;
        std::memcpy(&value, canvas.pixels + y * canvas.stride + 4 * x, 4);
        return value;
    }
};
} // namespace

TEST_F(LinuxPlatformTest, AnOffscreenCanvasShowsTheFrameAfterEachPaint)
{
    // Every byte starts as 0x55, so any byte the frame does not clear or paint stands out.
    std::vector<unsigned char> pixels(40 * 4 * 30, 0x55);
    OffscreenCanvas canvas{40, 30, 40 * 4, pixels.data()};
    OffscreenParent editor;
    CFrame* frame = new CFrame(CRect(0, 0, 40, 30), &canvas, &editor);
    EXPECT_EQ(pixel(canvas, 39, 29), 0xff000000u) << "cleared to opaque black at once";
    CBitmap* back = new CBitmap(CResourceDescription("back.png"));
    CView* view = new CView(CRect(0, 0, 40, 30));
    view->setBackground(back);
    back->forget();
    frame->addView(view);
    EXPECT_EQ(pixel(canvas, 0, 0), 0xff000000u) << "nothing shows before the paint";
    // The frame's drawing reaches the canvas only here.
    frame->getPlatformWindow()->paint();
    EXPECT_EQ(pixel(canvas, 0, 0), 0xffc80000u);
    EXPECT_EQ(pixel(canvas, 39, 29), 0xff0000c8u);
    EXPECT_TRUE(frame->getPlatformWindow()->isVisible());
    frame->forget();
}

TEST_F(LinuxPlatformTest, AnUnusableCanvasOrWindowLeavesTheFrameHeadless)
{
    OffscreenParent offscreen;
    // A stride of 40 bytes cannot hold a row of 40 four-byte pixels, and there are no pixels
    // either.
    OffscreenCanvas tooNarrow{40, 30, 40, nullptr};
    CFrame* frame = new CFrame(CRect(0, 0, 40, 30), &tooNarrow, &offscreen);
    EXPECT_NE(dynamic_cast<HeadlessWindow*>(frame->getPlatformWindow()), nullptr);
    frame->forget();
    frame = new CFrame(CRect(0, 0, 40, 30), nullptr, nullptr);
    EXPECT_NE(dynamic_cast<HeadlessWindow*>(frame->getPlatformWindow()), nullptr)
        << "no host window id";
    frame->forget();
}

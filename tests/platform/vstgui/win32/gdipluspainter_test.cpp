// Tests of the GDI+ painter: the pixels a recorded frame turns into (the same as the cairo
// painter's), partial repaints, and text measured and placed with the real font.
#include "vstgui/win32/gdipluspainter.h"
#include "vstgui/win32/gdiplussession.h"

#include "paintercases.h"

#include "vstgui/frame.h"
#include "vstgui/framepainting.h"
#include "vstgui/paramdisplay.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A back buffer as the window has one: a 32-bit section and GDI+ drawing into it.
class BackBuffer
{
public:
    BackBuffer(int width, int height) : width(width), height(height)
    {
        BITMAPINFO format = {};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = width;
        // A negative height makes a top-down section, so row 0 is the top and at() can index y *
        // width + x.
        format.bmiHeader.biHeight = -height;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        context = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(context, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
        // The previous object is kept so it can be selected back before the bitmap is deleted.
        previous = SelectObject(context, bitmap);
        gdiplus::GdipCreateFromHDC(context, &graphics);
        GdiplusPainter::prepare(graphics);
    }
    ~BackBuffer()
    {
        // Torn down in the reverse order: the graphics go first, and the bitmap is deselected
        // before DeleteObject.
        gdiplus::GdipDeleteGraphics(graphics);
        SelectObject(context, previous);
        DeleteObject(bitmap);
        DeleteDC(context);
    }
    uint32_t at(int x, int y)
    {
        // Both flushes make pending GDI+ and GDI drawing land in the section before it is read.
        gdiplus::GdipFlush(graphics, gdiplus::FlushIntentionSync);
        GdiFlush();
        // A 32-bit pixel read as one word is 0xXXRRGGBB. The mask drops the top byte, leaving
        // 0xRRGGBB, so >> 16 gives red.
        return static_cast<const uint32_t*>(pixels)[y * width + x] & 0xffffff;
    }
    std::vector<uint32_t> all()
    {
        // Called only for its flushes.
        at(0, 0);
        const auto* first = static_cast<const uint32_t*>(pixels);
        std::vector<uint32_t> copy(first, first + width * height);
        for (uint32_t& pixel : copy)
            pixel &= 0xffffff;
        return copy;
    }

    gdiplus::GpGraphics* graphics = nullptr;

private:
    const int width;
    const int height;
    HDC context;
    HBITMAP bitmap;
    HGDIOBJ previous;
    void* pixels = nullptr;
};

class GdiplusPainterTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: the session starts GDI+ first, and the painter uses
    // its fonts. They are destroyed in reverse, so the buffer's graphics go before the session
    // ends.
    GdiplusPainterTest()
        : frame(new CFrame(CRect(0, 0, kPainterFrameWidth, kPainterFrameHeight), nullptr,
                           nullptr)),
          painter(session.fonts()), buffer(kPainterFrameWidth, kPainterFrameHeight)
    {
    }
    // The frame is reference-counted and is released here rather than deleted.
    ~GdiplusPainterTest() override { frame->forget(); }

    void paint(const CRect& region)
    {
        // Paints the frame's views that meet region into the back buffer's graphics.
        painter.paintRegion(buffer.graphics, frame, region);
    }
    void paintAll() { paint(frame->getViewSize()); }
    // The rows of the frame's width where the red channel is over half, first and last.
    std::pair<int, int> inkRows(int left, int right)
    {
        // With no inked pixel, the result stays {kPainterFrameHeight, -1}.
        int top = kPainterFrameHeight;
        int bottom = -1;
        // Scans columns [left, right) over the whole frame height.
        for (int y = 0; y < kPainterFrameHeight; y++)
            for (int x = left; x < right; x++)
                if ((buffer.at(x, y) >> 16) > 128)
                {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return {top, bottom};
    }

    GdiplusSession session;
    CFrame* frame;
    GdiplusPainter painter;
    BackBuffer buffer;
};

class PainterCases : public GdiplusPainterTest, public ::testing::WithParamInterface<PainterCase>
{
};
} // namespace

TEST_P(PainterCases, GiveThePixelsEveryPainterGives)
{
    const PainterCase& painterCase = GetParam();
    // One view covering the frame runs the case's drawing code. The case's checks then compare
    // pixels within a tolerance per channel.
    frame->addView(new Drawing(frame->getViewSize(), painterCase.draw));
    paintAll();
    for (const PixelCheck& check : painterCase.checks)
        EXPECT_TRUE(channelsWithin(buffer.at(check.x, check.y), check.rgb, check.tolerance))
            << "at " << check.x << "," << check.y << ": " << std::hex
            << buffer.at(check.x, check.y);
}

// Every case in kPainterCases becomes one test, named by painterCaseName.
INSTANTIATE_TEST_SUITE_P(Shared, PainterCases, ::testing::ValuesIn(kPainterCases),
                         painterCaseName);

TEST_F(GdiplusPainterTest, ARepaintedRegionMatchesAFullPaint)
{
    frame->addView(new Drawing(frame->getViewSize(), [](CDrawContext* context) {
        // The fill has alpha 160, so it only matches the full paint if each repaint starts again
        // from what lies under the views.
        context->setFillColor(CColor(0, 0, 0, 160));
        context->drawRect(CRect(0, 0, 60, 40), kDrawFilled);
        context->setFrameColor(kWhiteCColor);
        context->setDrawMode(kAntiAliasing);
        context->drawEllipse(CRect(5, 5, 50, 35));
    }));
    frame->addView(new CTextLabel(CRect(5, 5, 55, 25), "-23.0"));
    paintAll();
    const std::vector<uint32_t> full = buffer.all();
    // Painted again and again over itself, a translucent view would darken.
    for (int i = 0; i < 3; i++)
        paint(CRect(0, 0, 30, 40));
    EXPECT_EQ(buffer.all(), full);
}

TEST_F(GdiplusPainterTest, PendingRegionIsPaintedAndEmptied)
{
    // Empties whatever region the frame's creation left. Afterwards only the label added next is
    // pending.
    frame->getPlatformWindow()->takePendingRegion();
    frame->addView(new CTextLabel(CRect(5, 5, 55, 25), "x"));
    // Adding the label leaves its rectangle pending. Painting it returns that rectangle and
    // empties it, so the second call paints nothing.
    EXPECT_EQ(paintPending(painter, buffer.graphics, frame), CRect(5, 5, 55, 25));
    EXPECT_EQ(paintPending(painter, buffer.graphics, frame), CRect());
}

TEST_F(GdiplusPainterTest, AClearedRectangleShowsBlack)
{
    frame->addView(new Drawing(frame->getViewSize(), [](CDrawContext* context) {
        context->setFillColor(kWhiteCColor);
        context->drawRect(CRect(0, 0, 20, 20), kDrawFilled);
        context->clearRect(CRect(5, 5, 10, 10));
    }));
    paintAll();
    // Inside the cleared rectangle the pixel is black; at (12,12), outside it but inside the white
    // fill, it stays white.
    EXPECT_EQ(buffer.at(7, 7), 0u);
    EXPECT_EQ(buffer.at(12, 12), 0xffffffu);
}

TEST_F(GdiplusPainterTest, ArialIsMeasuredWithARealFaceOfTheRightSize)
{
    // While a session runs, the global font metrics are the session's.
    EXPECT_EQ(&getFontMetrics(), &session.fonts()) << "installed while GDI+ runs";
    expectArialMeasured(session.fonts());
}

// Text in Arial and in a family the system lacks, whose place the system's sans serif takes:
// drawn at the same pixel size, and where it was measured to go.
class TextCases : public GdiplusPainterTest, public ::testing::WithParamInterface<const char*>
{
protected:
    CTextLabel* whiteLabel(const CRect& size, const char* text, CFontDesc& font)
    {
        // Transparent, so no back is filled and only the white glyphs raise the red channel above
        // 128 where inkRows and the scan look.
        CTextLabel* label = new CTextLabel(size, text);
        label->setTransparency(true);
        label->setFont(&font);
        label->setFontColor(kWhiteCColor);
        frame->addView(label);
        return label;
    }
};

TEST_P(TextCases, AreDrawnInsideTheirBoxOnTheCentredBaseline)
{
    CFontDesc font(GetParam(), 18);
    whiteLabel(CRect(0, 0, 60, 40), "HHHH", font);
    paintAll();
    // The cell of an 18 px line is centred on the box; a capital H stands about 13 px tall
    // on the baseline at 24.6.
    const std::pair<int, int> rows = inkRows(0, 60);
    // Rows within one pixel of 12 and 24 show the glyphs were drawn at the size asked for and on
    // the centred baseline.
    EXPECT_NEAR(rows.first, 12, 1);
    EXPECT_NEAR(rows.second, 24, 1);
}

TEST_P(TextCases, RightAlignedEndAtTheBoxsRightEdge)
{
    CFontDesc font(GetParam(), 12);
    whiteLabel(CRect(0, 10, 50, 30), "HH", font)->setHoriAlign(kRightText);
    paintAll();
    int right = -1;
    // x runs outermost, so right ends as the last column holding any ink.
    for (int x = 0; x < kPainterFrameWidth; x++)
        for (int y = 0; y < kPainterFrameHeight; y++)
            if ((buffer.at(x, y) >> 16) > 128)
                right = x;
    // An H's right stem stands about a pixel inside its advance.
    EXPECT_NEAR(right, 48, 1);
}

INSTANTIATE_TEST_SUITE_P(InFamilies, TextCases, ::testing::Values("Arial", "No Such Family"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not hold spaces, so "No Such Family" becomes
                             // "NoSuchFamily".
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

TEST(GdiplusSession, RunsFromTheFirstHoldToTheLastWithItsFontsInstalled)
{
    IFontMetrics* estimate = &getFontMetrics();
    // holds() counts the live sessions, starting at zero.
    EXPECT_EQ(GdiplusSession::holds(), 0);
    {
        GdiplusSession first;
        ASSERT_TRUE(first.isRunning());
        {
            GdiplusSession second;
            EXPECT_EQ(GdiplusSession::holds(), 2);
            // A nested session shares the first one's fonts rather than making its own.
            EXPECT_EQ(&second.fonts(), &first.fonts());
        }
        EXPECT_EQ(GdiplusSession::holds(), 1);
        // Real metrics stay installed until the last session ends.
        EXPECT_NE(&getFontMetrics(), estimate);
    }
    EXPECT_EQ(GdiplusSession::holds(), 0);
    EXPECT_EQ(&getFontMetrics(), estimate) << "text is estimated again once GDI+ is gone";
}

// Tests of the cairo painter: the pixels a recorded frame turns into, partial repaints,
// text measured and placed with the real font.
#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/cairo/cairopainter.h"

#include "cairocleanup.h"
#include "paintercases.h"

#include "vstgui/bitmap.h"
#include "vstgui/frame.h"
#include "vstgui/framepainting.h"
#include "vstgui/paramdisplay.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace
{
// Four channels, each 0 to 255, with a field-by-field equality so EXPECT_EQ can compare whole
// pixels.
struct Pixel
{
    int red, green, blue, alpha;
    bool operator==(const Pixel& other) const
    {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
};

// Lets GoogleTest print a pixel that fails a comparison as "red,green,blue,alpha".
std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << p.red << "," << p.green << "," << p.blue << "," << p.alpha;
}

// Un-premultiplied for opaque pixels, which is all these tests read.
Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    // Rows are stride bytes apart, and the stride may be wider than 4 × width, so the row's start
    // is found from the stride and not from the width.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb;
    // memcpy reads the 32-bit value without relying on the row's alignment; in cairo's ARGB32 the
    // value is native-endian with alpha in the top byte, then red, green and blue, so 0xffc80000
    // becomes {200, 0, 0, 255}.
    std::memcpy(&argb, row + 4 * x, 4);
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255), int(argb >> 24)};
}

// What a frame renders as where no view draws.
const Pixel kBlack{0, 0, 0, 255};

// Each test gets a 60 × 40 frame with no views, and surface holds the result of the latest render,
// owned by the fixture.
class PainterTest : public ::testing::Test
{
protected:
    PainterTest() : frame(new CFrame(CRect(0, 0, 60, 40), nullptr, nullptr)) {}
    // The surface is destroyed before the frame is released; forget gives up the reference the
    // constructor's new made.
    ~PainterTest() override
    {
        if (surface)
            cairo_surface_destroy(surface);
        frame->forget();
    }
    // Destroys the previous surface first, so a test may render many times without leaking;
    // renderFrame's surface is then this fixture's to destroy.
    void render()
    {
        if (surface)
            cairo_surface_destroy(surface);
        surface = renderFrame(frame);
    }
    // Renders afresh on every call, so each read shows the frame as it is now; two reads render
    // twice.
    Pixel at(int x, int y)
    {
        render();
        return pixelAt(surface, x, y);
    }
    CFrame* frame;
    cairo_surface_t* surface = nullptr;
};

// Runs one instance of the test for each entry of kPainterCases.
class PainterCases : public PainterTest, public ::testing::WithParamInterface<PainterCase>
{
};
} // namespace

TEST_P(PainterCases, GiveThePixelsEveryPainterGives)
{
    const PainterCase& painterCase = GetParam();
    // The case's draw function runs in a view covering the whole frame.
    frame->addView(new Drawing(frame->getViewSize(), painterCase.draw));
    render();
    for (const PixelCheck& check : painterCase.checks)
    {
        const Pixel p = pixelAt(surface, check.x, check.y);
        // Packs the channels as 0xRRGGBB for channelsWithin, which compares them with check.rgb
        // under check.tolerance; on failure the value is printed in hex.
        const uint32_t rgb = uint32_t(p.red << 16 | p.green << 8 | p.blue);
        EXPECT_TRUE(channelsWithin(rgb, check.rgb, check.tolerance))
            << "at " << check.x << "," << check.y << ": " << std::hex << rgb;
        // Every checked point must come out fully opaque.
        EXPECT_EQ(p.alpha, 255);
    }
}

// painterCaseName gives each instance its readable name.
INSTANTIATE_TEST_SUITE_P(Shared, PainterCases, ::testing::ValuesIn(kPainterCases),
                         painterCaseName);

TEST_F(PainterTest, AFrameWithoutViewsIsOpaqueBlack)
{
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(59, 39), kBlack);
}

TEST_F(PainterTest, ARepaintedRegionMatchesAFullPaint)
{
    frame->addView(new Drawing(frame->getViewSize(), [](CDrawContext* context) {
        // A fill with alpha 160 over the whole frame: the result depends on what lies beneath it,
        // so a region painted over stale content differs from a full paint.
        context->setFillColor(CColor(0, 0, 0, 160));
        context->drawRect(CRect(0, 0, 60, 40), kDrawFilled);
    }));
    CTextLabel* label = new CTextLabel(CRect(5, 5, 55, 25), "-23.0");
    frame->addView(label);
    cairo_surface_t* full = renderFrame(frame);
    // partial starts as its own full render, identical to full, so only the repeated region paints
    // can make the two differ.
    cairo_surface_t* partial = renderFrame(frame);
    cairo_t* cr = cairo_create(partial);
    CairoPainter painter;
    // Painted again and again over itself, a translucent view would darken.
    for (int i = 0; i < 3; i++)
        painter.paintRegion(cr, frame, CRect(0, 0, 30, 40));
    cairo_destroy(cr);
    // Flushing makes cairo's drawing reach the memory before it is read.
    cairo_surface_flush(partial);
    // Compares all 40 rows, padding included, byte for byte.
    const int bytes = cairo_image_surface_get_stride(full) * 40;
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(full), cairo_image_surface_get_data(partial),
                          bytes),
              0);
    cairo_surface_destroy(partial);
    cairo_surface_destroy(full);
}

TEST_F(PainterTest, PendingRegionIsPaintedAndEmptied)
{
    // Empties whatever was pending before the label was added, so the label's box is the only
    // pending area.
    frame->getPlatformWindow()->takePendingRegion();
    CTextLabel* label = new CTextLabel(CRect(5, 5, 55, 25), "x");
    frame->addView(label);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
    cairo_t* cr = cairo_create(image);
    CairoPainter painter;
    // The first call paints and returns the box the added label made pending; the second finds the
    // region emptied and returns an empty rectangle.
    EXPECT_EQ(paintPending(painter, cr, frame), CRect(5, 5, 55, 25));
    EXPECT_EQ(paintPending(painter, cr, frame), CRect());
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

TEST(CairoFontMetrics, ArialIsMeasuredWithARealFaceOfTheRightSize)
{
    CairoFontMetrics metrics;
    expectArialMeasured(metrics);
}

TEST_F(PainterTest, TextIsDrawnInsideItsBoxOnTheCentredBaseline)
{
    CairoFontMetrics metrics;
    // The render measures and places text with the real font while these metrics are installed.
    setFontMetrics(&metrics);
    CTextLabel* label = new CTextLabel(CRect(0, 0, 60, 40), "HHHH");
    // With no background drawn, only glyph pixels can raise red above 128 over the black frame.
    label->setTransparency(true);
    label->setFont(kNormalFontVeryBig);
    frame->addView(label);
    render();
    // Uninstalled before metrics goes out of scope at the end of the test.
    setFontMetrics(nullptr);
    // The cell of an 18 px line is centred on the box; a capital H stands about 13 px tall
    // on the baseline at 24.6.
    int top = 40;
    int bottom = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 60; x++)
            if (pixelAt(surface, x, y).red > 128)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // With the baseline at 24.6, the lowest lit row is 24; 24.6 − 13 ≈ 11.6 puts the highest at
    // about row 12.
    EXPECT_NEAR(top, 12, 1);
    EXPECT_NEAR(bottom, 24, 1);
}

TEST_F(PainterTest, TextStandsOutOfALowBoxUnlessADisplayCutsItAtItsOwn)
{
    CairoFontMetrics metrics;
    setFontMetrics(&metrics);
    // Both boxes are 9 px high, for a 12 px font whose capitals reach above them.
    frame->addView(new Drawing(CRect(0, 0, 30, 40), [](CDrawContext* context) {
        // kNormalFont is the 12 px font whose capitals reach above the 9 px box.
        context->setFont(kNormalFont);
        context->setFontColor(kWhiteCColor);
        context->drawString("HHH", CRect(0, 20, 30, 29), kLeftText);
    }));
    CTextLabel* label = new CTextLabel(CRect(30, 20, 60, 29), "HHH");
    label->setTransparency(true);
    label->setHoriAlign(kLeftText);
    label->setFontColor(kWhiteCColor);
    frame->addView(label);
    render();
    setFontMetrics(nullptr);
    // Returns the first row, from the top, with a lit pixel between columns left and right, or 40
    // when there is none.
    auto topRow = [this](int left, int right) {
        for (int y = 0; y < 40; y++)
            for (int x = left; x < right; x++)
                if (pixelAt(surface, x, y).red > 128)
                    return y;
        return 40;
    };
    EXPECT_LT(topRow(0, 30), 20) << "the view's clip lets the text above its box";
    EXPECT_EQ(topRow(30, 60), 20) << "the display cuts it at its own box";
}

TEST_F(PainterTest, WritesTheFrameAsAPng)
{
    // Several suites may run at once on one machine: the file is this process's own.
    const std::string path =
        ::testing::TempDir() + "painter_test_" + std::to_string(getpid()) + ".png";
    // The file is read back to check that it holds a 60 × 40 image.
    ASSERT_TRUE(writeFramePng(frame, path.c_str()));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 60);
    EXPECT_EQ(cairo_image_surface_get_height(read), 40);
    cairo_surface_destroy(read);
    std::remove(path.c_str());
    // A path that cannot be written makes writeFramePng answer false.
    EXPECT_FALSE(writeFramePng(frame, "/nonexistent-folder/x.png"));
}

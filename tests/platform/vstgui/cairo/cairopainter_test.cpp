// Tests of the cairo painter: the pixels a recorded frame turns into, partial repaints,
// text measured and placed with the real font.
#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/cairo/cairopainter.h"

#include "cairocleanup.h"

#include "vstgui/bitmap.h"
#include "vstgui/frame.h"
#include "vstgui/paramdisplay.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace
{
struct Pixel
{
    int red, green, blue, alpha;
    bool operator==(const Pixel& other) const
    {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
};

std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << p.red << "," << p.green << "," << p.blue << "," << p.alpha;
}

// Un-premultiplied for opaque pixels, which is all these tests read.
Pixel pixelAt(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    uint32_t argb;
    std::memcpy(&argb, row + 4 * x, 4);
    return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255), int(argb >> 24)};
}

const Pixel kBlack{0, 0, 0, 255};

class PainterTest : public ::testing::Test
{
protected:
    PainterTest() : frame(new CFrame(CRect(0, 0, 60, 40), nullptr, nullptr)) {}
    ~PainterTest() override
    {
        if (surface)
            cairo_surface_destroy(surface);
        frame->forget();
    }
    void render()
    {
        if (surface)
            cairo_surface_destroy(surface);
        surface = renderFrame(frame);
    }
    Pixel at(int x, int y)
    {
        render();
        return pixelAt(surface, x, y);
    }
    template <class Draw> void addDrawing(const CRect& size, Draw draw)
    {
        class Drawing : public CView
        {
        public:
            Drawing(const CRect& size, Draw draw) : CView(size), drawWith(draw) {}
            void draw(CDrawContext* context) override { drawWith(context, size); }
            Draw drawWith;
        };
        frame->addView(new Drawing(size, draw));
    }

    CFrame* frame;
    cairo_surface_t* surface = nullptr;
};
} // namespace

TEST_F(PainterTest, AFrameWithoutViewsIsOpaqueBlack)
{
    EXPECT_EQ(at(0, 0), kBlack);
    EXPECT_EQ(at(59, 39), kBlack);
}

TEST_F(PainterTest, BackgroundPictureLandsPixelForPixel)
{
    CBitmap* back = new CBitmap(CResourceDescription("back.png"));
    CView* view = new CView(CRect(0, 0, 40, 30));
    view->setBackground(back);
    back->forget();
    frame->addView(view);
    EXPECT_EQ(at(0, 0), (Pixel{200, 0, 0, 255}));
    EXPECT_EQ(at(19, 29), (Pixel{200, 0, 0, 255}));
    EXPECT_EQ(at(20, 0), (Pixel{0, 0, 200, 255}));
    EXPECT_EQ(at(39, 29), (Pixel{0, 0, 200, 255}));
    EXPECT_EQ(at(40, 0), kBlack) << "nothing beyond the picture";
    EXPECT_EQ(at(0, 30), kBlack);
}

TEST_F(PainterTest, StripOffsetPicksTheFrameAndTheDestinationClips)
{
    CBitmap* strip = new CBitmap(CResourceDescription("strip.png"));
    addDrawing(CRect(5, 5, 15, 15), [strip](CDrawContext* context, const CRect& size) {
        strip->draw(context, size, CPoint(0, 10));
    });
    EXPECT_EQ(at(5, 5), (Pixel{255, 255, 255, 255})) << "the lower picture";
    EXPECT_EQ(at(14, 14), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(5, 15), kBlack) << "not below the destination";
    strip->forget();
}

TEST_F(PainterTest, AliasedRectanglesCoverExactlyTheirPixels)
{
    addDrawing(CRect(10, 10, 20, 20), [](CDrawContext* context, const CRect& size) {
        context->setFillColor(kRedCColor);
        context->drawRect(size, kDrawFilled);
        context->setFrameColor(kWhiteCColor);
        context->drawRect(CRect(12, 12, 18, 18), kDrawStroked);
    });
    EXPECT_EQ(at(10, 10), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(19, 19), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(20, 20), kBlack);
    EXPECT_EQ(at(12, 12), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(at(17, 17), (Pixel{255, 255, 255, 255})) << "the stroke covers right - 1";
    EXPECT_EQ(at(18, 18), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(13, 13), (Pixel{255, 0, 0, 255})) << "a stroke is one pixel wide";
}

TEST_F(PainterTest, DashedLinesAlternatePixels)
{
    addDrawing(CRect(0, 0, 60, 40), [](CDrawContext* context, const CRect&) {
        context->setFrameColor(kWhiteCColor);
        context->setLineStyle(kLineOnOffDash);
        context->moveTo(CPoint(0, 5));
        context->lineTo(CPoint(10, 5));
        context->setLineStyle(kLineSolid);
        context->moveTo(CPoint(0, 7));
        context->lineTo(CPoint(10, 7));
    });
    const Pixel white{255, 255, 255, 255};
    EXPECT_EQ(at(0, 5), white);
    EXPECT_EQ(at(1, 5), kBlack);
    EXPECT_EQ(at(2, 5), white);
    EXPECT_EQ(at(1, 7), white);
    EXPECT_EQ(at(10, 7), kBlack) << "the end point is not drawn";
}

TEST_F(PainterTest, AFilledArcIsThePieFromTheCentre)
{
    addDrawing(CRect(0, 0, 41, 41), [](CDrawContext* context, const CRect& size) {
        context->setFillColor(kWhiteCColor);
        context->drawArc(size, 0, 90, kDrawFilled);
    });
    const Pixel white{255, 255, 255, 255};
    EXPECT_EQ(at(25, 25), white) << "between the centre and the chord";
    EXPECT_EQ(at(35, 30), white);
    EXPECT_EQ(at(15, 25), kBlack) << "outside the quarter";
    EXPECT_EQ(at(25, 15), kBlack);
}

TEST_F(PainterTest, TranslucentColoursAndGlobalAlphaBlendOverWhatIsBelow)
{
    addDrawing(CRect(0, 0, 10, 10), [](CDrawContext* context, const CRect& size) {
        context->setFillColor(CColor(255, 255, 255, 255));
        context->drawRect(size, kDrawFilled);
        context->setFillColor(CColor(0, 0, 0, 128));
        context->drawRect(CRect(0, 0, 5, 10), kDrawFilled);
        context->setGlobalAlpha(0.5f);
        context->setFillColor(CColor(0, 0, 0, 255));
        context->drawRect(CRect(5, 0, 10, 10), kDrawFilled);
    });
    EXPECT_NEAR(at(2, 2).red, 127, 1);
    EXPECT_NEAR(at(7, 2).red, 127, 1);
}

TEST_F(PainterTest, ARepaintedRegionMatchesAFullPaint)
{
    addDrawing(CRect(0, 0, 60, 40), [](CDrawContext* context, const CRect& size) {
        context->setFillColor(CColor(0, 0, 0, 160));
        context->drawRect(size, kDrawFilled);
    });
    CTextLabel* label = new CTextLabel(CRect(5, 5, 55, 25), "-23.0");
    frame->addView(label);
    cairo_surface_t* full = renderFrame(frame);
    cairo_surface_t* partial = renderFrame(frame);
    cairo_t* cr = cairo_create(partial);
    CairoPainter painter;
    // Painted again and again over itself, a translucent view would darken.
    for (int i = 0; i < 3; i++)
        painter.paintRegion(cr, frame, CRect(0, 0, 30, 40));
    cairo_destroy(cr);
    cairo_surface_flush(partial);
    const int bytes = cairo_image_surface_get_stride(full) * 40;
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(full), cairo_image_surface_get_data(partial),
                          bytes),
              0);
    cairo_surface_destroy(partial);
    cairo_surface_destroy(full);
}

TEST_F(PainterTest, PendingRegionIsPaintedAndEmptied)
{
    frame->getPlatformWindow()->takePendingRegion();
    CTextLabel* label = new CTextLabel(CRect(5, 5, 55, 25), "x");
    frame->addView(label);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
    cairo_t* cr = cairo_create(image);
    CairoPainter painter;
    EXPECT_EQ(painter.paintPending(cr, frame), CRect(5, 5, 55, 25));
    EXPECT_EQ(painter.paintPending(cr, frame), CRect());
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

TEST(CairoFontMetrics, ArialIsMeasuredWithARealFaceOfTheRightSize)
{
    CairoFontMetrics metrics;
    CCoord ascent = 0;
    CCoord height = 0;
    metrics.lineMetrics("Arial", 12, 0, ascent, height);
    EXPECT_NEAR(ascent, 0.905 * 12, 0.5);
    EXPECT_NEAR(height, 1.15 * 12, 0.5);
    const CCoord narrow = metrics.stringWidth("Arial", 12, 0, "iiii");
    const CCoord wide = metrics.stringWidth("Arial", 12, 0, "WWWW");
    EXPECT_GT(wide, 2 * narrow) << "a proportional face";
    EXPECT_GT(metrics.stringWidth("Arial", 12, kBoldFace, "rrrr"),
              metrics.stringWidth("Arial", 12, 0, "rrrr"));
    EXPECT_EQ(metrics.stringWidth("Arial", 12, 0, nullptr), 0);
}

TEST_F(PainterTest, TextIsDrawnInsideItsBoxOnTheCentredBaseline)
{
    CairoFontMetrics metrics;
    setFontMetrics(&metrics);
    CTextLabel* label = new CTextLabel(CRect(0, 0, 60, 40), "HHHH");
    label->setTransparency(true);
    label->setFont(kNormalFontVeryBig);
    frame->addView(label);
    render();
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
    EXPECT_NEAR(top, 12, 1);
    EXPECT_NEAR(bottom, 24, 1);
}

TEST_F(PainterTest, TextStandsOutOfALowBoxUnlessADisplayCutsItAtItsOwn)
{
    CairoFontMetrics metrics;
    setFontMetrics(&metrics);
    // Both boxes are 9 px high, for a 12 px font whose capitals reach above them.
    addDrawing(CRect(0, 0, 30, 40), [](CDrawContext* context, const CRect&) {
        context->setFont(kNormalFont);
        context->setFontColor(kWhiteCColor);
        context->drawString("HHH", CRect(0, 20, 30, 29), kLeftText);
    });
    CTextLabel* label = new CTextLabel(CRect(30, 20, 60, 29), "HHH");
    label->setTransparency(true);
    label->setHoriAlign(kLeftText);
    label->setFontColor(kWhiteCColor);
    frame->addView(label);
    render();
    setFontMetrics(nullptr);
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
    ASSERT_TRUE(writeFramePng(frame, path.c_str()));
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(read), 60);
    EXPECT_EQ(cairo_image_surface_get_height(read), 40);
    cairo_surface_destroy(read);
    std::remove(path.c_str());
    EXPECT_FALSE(writeFramePng(frame, "/nonexistent-folder/x.png"));
}

// The pixels every painter must give for the same drawing, checked against the cairo painter
// on Linux and the GDI+ painter on Windows alike: aliased shapes cover exactly their pixels;
// and how every painter's fonts measure; the view the tests draw with.
#pragma once

#include "colourchannels.h"

#include "vstgui/bitmap.h"
#include "vstgui/drawcontext.h"
#include "vstgui/view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct PixelCheck
{
    int x, y;
    // 0xRRGGBB, within tolerance on each channel.
    uint32_t rgb;
    int tolerance;
};

// One view over a frame of kPainterFrameWidth x kPainterFrameHeight draws; the frame shows
// opaque black wherever the view does not.
struct PainterCase
{
    const char* name;
    void (*draw)(CDrawContext* context);
    std::vector<PixelCheck> checks;
};

constexpr int kPainterFrameWidth = 60;
constexpr int kPainterFrameHeight = 40;

inline void drawPicture(CDrawContext* context, const char* name, const CRect& dest,
                        const CPoint& offset)
{
    CBitmap* picture = new CBitmap(CResourceDescription(name));
    picture->draw(context, dest, offset);
    picture->forget();
}

const std::vector<PainterCase> kPainterCases = {
    {"BackgroundPictureLandsPixelForPixel",
     [](CDrawContext* context) { drawPicture(context, "back.png", CRect(0, 0, 40, 30), {}); },
     {{0, 0, 0xc80000, 0},
      {19, 29, 0xc80000, 0},
      {20, 0, 0x0000c8, 0},
      {39, 29, 0x0000c8, 0},
      {40, 0, 0, 0},
      {0, 30, 0, 0}}},
    {"StripOffsetPicksTheFrameAndTheDestinationClips",
     [](CDrawContext* context) {
         drawPicture(context, "strip.png", CRect(5, 5, 15, 15), CPoint(0, 10));
     },
     {{5, 5, 0xffffff, 0}, {14, 14, 0xffffff, 0}, {5, 15, 0, 0}}},
    {"AliasedRectanglesCoverExactlyTheirPixels",
     [](CDrawContext* context) {
         context->setFillColor(kRedCColor);
         context->drawRect(CRect(10, 10, 20, 20), kDrawFilled);
         context->setFrameColor(kWhiteCColor);
         context->drawRect(CRect(12, 12, 18, 18), kDrawStroked);
     },
     {{10, 10, 0xff0000, 0},
      {19, 19, 0xff0000, 0},
      {20, 20, 0, 0},
      {12, 12, 0xffffff, 0},
      {17, 17, 0xffffff, 0}, // the stroke covers right - 1
      {18, 18, 0xff0000, 0},
      {13, 13, 0xff0000, 0}}}, // a stroke is one pixel wide
    {"DashedLinesAlternatePixels",
     [](CDrawContext* context) {
         context->setFrameColor(kWhiteCColor);
         context->setLineStyle(kLineOnOffDash);
         context->moveTo(CPoint(0, 5));
         context->lineTo(CPoint(10, 5));
         context->setLineStyle(kLineSolid);
         context->moveTo(CPoint(0, 7));
         context->lineTo(CPoint(10, 7));
     },
     {{0, 5, 0xffffff, 0},
      {1, 5, 0, 0},
      {2, 5, 0xffffff, 0},
      {1, 7, 0xffffff, 0},
      {10, 7, 0, 0}}}, // the end point is not drawn
    {"AFilledArcIsThePieFromTheCentre",
     [](CDrawContext* context) {
         context->setFillColor(kWhiteCColor);
         context->drawArc(CRect(0, 0, 41, 41), 0, 90, kDrawFilled);
     },
     {{25, 25, 0xffffff, 0}, // between the centre and the chord
      {35, 30, 0xffffff, 0},
      {15, 25, 0, 0}, // outside the quarter
      {25, 15, 0, 0}}},
    {"TranslucentColoursAndGlobalAlphaBlendOverWhatIsBelow",
     [](CDrawContext* context) {
         context->setFillColor(CColor(255, 255, 255, 255));
         context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
         context->setFillColor(CColor(0, 0, 0, 128));
         context->drawRect(CRect(0, 0, 5, 10), kDrawFilled);
         context->setGlobalAlpha(0.5f);
         context->setFillColor(CColor(0, 0, 0, 255));
         context->drawRect(CRect(5, 0, 10, 10), kDrawFilled);
     },
     {{2, 2, 0x7f7f7f, 1}, {7, 2, 0x7f7f7f, 1}}},
};

inline std::ostream& operator<<(std::ostream& out, const PainterCase& painterCase)
{
    return out << painterCase.name;
}

// Each case's test is named after it.
inline std::string painterCaseName(const ::testing::TestParamInfo<PainterCase>& info)
{
    return info.param.name;
}

// A view that draws what it is given.
class Drawing : public CView
{
public:
    Drawing(const CRect& size, std::function<void(CDrawContext*)> draw)
        : CView(size), drawWith(std::move(draw))
    {
    }
    void draw(CDrawContext* context) override { drawWith(context); }

private:
    std::function<void(CDrawContext*)> drawWith;
};

// A real Arial (or a face with its metrics): its proportions, a proportional face, bold
// wider than regular, trailing blanks counted, nothing for no text or no size.
inline void expectArialMeasured(IFontMetrics& metrics)
{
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
    EXPECT_GT(metrics.stringWidth("Arial", 10, 0, "v2.8.7 "),
              metrics.stringWidth("Arial", 10, 0, "v2.8.7"))
        << "a trailing blank counts";
    EXPECT_EQ(metrics.stringWidth("Arial", 12, 0, nullptr), 0);
    EXPECT_EQ(metrics.stringWidth("Arial", 0, 0, "x"), 0) << "no font of no size";
}

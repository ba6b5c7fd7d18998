// Tests of the colour palette: the exact values the editors' look depends on.
#include "palette.h"

#include <gtest/gtest.h>

// Each palette constant is compared with its exact RGBA. Background and fill are translucent, with
// alpha 160 and 64.
TEST(Palette, HoldsTheSharedColours)
{
    struct Case
    {
        CColor color;
        CColor expected;
    };
    const Case cases[] = {
        {kBackColor, CColor(0, 0, 0, 160)},          {kFillColor, CColor(160, 250, 5, 64)},
        {kDataColor, CColor(194, 250, 5, 255)},      {kGridColor, CColor(70, 90, 0, 255)},
        {kFrameColor, CColor(100, 120, 0, 255)},     {kTextColor, CColor(192, 250, 5, 255)},
        {kAxisColor, CColor(120, 140, 0, 255)},      {kMidGreyColor, CColor(140, 140, 140, 255)},
        {kLightGreyColor, CColor(170, 170, 170, 255)}, {kDarkLimeColor, CColor(180, 220, 30, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color, c.expected);
    // Data and text colours differ only in red, 194 against 192, which this check keeps apart.
    EXPECT_NE(kDataColor, kTextColor) << "red 194 against 192";
}

// Index 0 through 5 of the six series colours, each compared exactly.
TEST(Palette, SeriesColoursRunFromOrangeToSkyBlue)
{
    EXPECT_EQ(kSeriesColors[0], CColor(255, 100, 0, 255));
    EXPECT_EQ(kSeriesColors[1], CColor(255, 190, 20, 255));
    EXPECT_EQ(kSeriesColors[2], CColor(220, 255, 30, 255));
    EXPECT_EQ(kSeriesColors[3], CColor(50, 255, 40, 255));
    EXPECT_EQ(kSeriesColors[4], CColor(100, 240, 180, 255));
    EXPECT_EQ(kSeriesColors[5], CColor(60, 200, 255, 255));
}

// kLoudnessScales: the rows' regularities and menu texts, and the row a "Mode" value selects.
#include "loudnessscales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(LoudnessScales, OnlyTheTwoUngatedStandardsSwitchGatingOff)
{
    for (int row = 0; row < kNumLoudnessScales; row++)
        EXPECT_EQ(kLoudnessScales[row].gated, row != 4 && row != 5) << row;
    EXPECT_STREQ(kLoudnessScales[4].menuName, "LKFS ATSC A/85");
    EXPECT_STREQ(kLoudnessScales[5].menuName, "LKFS ITU-R BS.1770-0");
}

TEST(LoudnessScales, MenuTextsKeepTheirBlanksAndBrackets)
{
    EXPECT_STREQ(kLoudnessScales[0].menuName, "LUFS EBU R128");
    EXPECT_STREQ(kLoudnessScales[6].menuName, "LKFS ITU-R BS.1770-2/3");
    EXPECT_STREQ(kLoudnessScales[7].menuName, "LU K20v2 (-20 LUFS)");
    EXPECT_STREQ(kLoudnessScales[11].menuName, "LU K16v2d(-16 LUFS)");
    for (const LoudnessScale& scale : kLoudnessScales)
        EXPECT_LE(std::strlen(scale.menuName), 23u);
}

// Every row follows the table's rules; a mistyped number breaks one of them.
TEST(LoudnessScales, RowsAreConsistent)
{
    for (int row = 0; row < kNumLoudnessScales; row++)
    {
        const LoudnessScale& s = kLoudnessScales[row];
        SCOPED_TRACE(s.menuName);
        EXPECT_EQ(s.zoneLimits[1], s.targetLoudness);
        EXPECT_EQ(s.zoneLimits[3], s.axisMax);
        float above = s.gridStep == 6.f ? 6.f : 3.f;
        EXPECT_EQ(s.zoneLimits[2], s.targetLoudness + above);
        EXPECT_EQ(s.zoneLimits[0], s.targetLoudness - (row == 11 ? 6.f : above));
        if (s.labelOffset == 0.f)
            EXPECT_EQ(s.gridOrigin, s.targetLoudness) << "absolute scale";
        else
        {
            EXPECT_EQ(s.labelOffset, -s.targetLoudness) << "relative scale";
            EXPECT_EQ(s.gridOrigin, 0.f);
        }
        EXPECT_LT(s.axisMin, s.targetLoudness);
    }
    EXPECT_EQ(kLoudnessScales[4].truePeakLimit, -2.f);
    EXPECT_EQ(kLoudnessScales[4].tolerance, 2.f);
}

TEST(LoudnessScales, RowOfEbuPlus9ShowsMinus23AsZeroOnMinus18ToPlus9)
{
    const LoudnessScale& s = kLoudnessScales[1];
    EXPECT_EQ(-23.f + s.labelOffset, 0.f);
    EXPECT_EQ(s.axisMin + s.labelOffset, -18.f);
    EXPECT_EQ(s.axisMax + s.labelOffset, 9.f);
}

TEST(LoudnessScales, ModeValueSelectsTheNearestRowWithinTheTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float value;
        int32_t row;
    } cases[] = {{0.f, 0},   {11.f, 11},   {10.5f, 11}, {10.49f, 10}, {5.5f, 6},
                 {4.f, 4},   {0.49f, 0},   {0.5f, 1},   {-3.f, 0},    {300.f, 11},
                 {inf, 11},  {-inf, 0},    {nan, 0},    {1e30f, 11},  {-1e30f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(loudnessScaleIndex(c.value), c.row) << c.value;
}

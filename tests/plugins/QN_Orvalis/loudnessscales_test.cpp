// kLoudnessScales: the rows' regularities and menu texts, and the row a "Mode" value selects.
#include "loudnessscales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

// Rows 4 and 5 are the ATSC A/85 and BS.1770-0 entries; every other row gates.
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
    // No menu text may be longer than 23 characters.
    for (const LoudnessScale& scale : kLoudnessScales)
        EXPECT_LE(std::strlen(scale.menuName), 23u);
}

// Every number of every row, as the scales are published; a mistyped value fails its row.
TEST(LoudnessScales, EveryRowHoldsItsValues)
{
    struct Row
    {
        bool gated;
        float truePeakLimit, target, tolerance, axisMin, axisMax, gridStep, gridOrigin,
            labelOffset;
        float zones[4];
    };
    // There is one expected row per table entry, in the table's order. Rows 8 and 11 differ only
    // in the lowest zone limit, -19 against -22.
    const Row rows[kNumLoudnessScales] = {
        {true, -1, -23, 1, -59, -5, 6, -23, 0, {-29, -23, -17, -5}},
        {true, -1, -23, 1, -41, -14, 3, 0, 23, {-26, -23, -20, -14}},
        {true, -1, -23, 1, -59, -5, 6, 0, 23, {-29, -23, -17, -5}},
        {true, -1, -23, 1, -77, 1, 6, 0, 23, {-29, -23, -17, 1}},
        {false, -2, -24, 2, -45, -12, 3, -24, 0, {-27, -24, -21, -12}},
        {false, -1, -23, 1, -59, 1, 6, -23, 0, {-29, -23, -17, 1}},
        {true, -1, -23, 1, -59, 1, 6, -23, 0, {-29, -23, -17, 1}},
        {true, -1, -20, 1, -38, -11, 3, 0, 20, {-23, -20, -17, -11}},
        {true, -1, -16, 1, -34, -7, 3, 0, 16, {-19, -16, -13, -7}},
        {true, -1, -14, 1, -32, -5, 3, 0, 14, {-17, -14, -11, -5}},
        {true, -1, -12, 1, -30, -3, 3, 0, 12, {-15, -12, -9, -3}},
        {true, -1, -16, 1, -34, -7, 3, 0, 16, {-22, -16, -13, -7}},
    };
    for (int row = 0; row < kNumLoudnessScales; row++)
    {
        const LoudnessScale& s = kLoudnessScales[row];
        const Row& r = rows[row];
        SCOPED_TRACE(s.menuName);
        // EXPECT_EQ on floats is deliberate: each value is a whole number that single precision
        // holds exactly.
        EXPECT_EQ(s.gated, r.gated);
        EXPECT_EQ(s.truePeakLimit, r.truePeakLimit);
        EXPECT_EQ(s.targetLoudness, r.target);
        EXPECT_EQ(s.tolerance, r.tolerance);
        EXPECT_EQ(s.axisMin, r.axisMin);
        EXPECT_EQ(s.axisMax, r.axisMax);
        EXPECT_EQ(s.gridStep, r.gridStep);
        EXPECT_EQ(s.gridOrigin, r.gridOrigin);
        EXPECT_EQ(s.labelOffset, r.labelOffset);
        for (int z = 0; z < 4; z++)
            EXPECT_EQ(s.zoneLimits[z], r.zones[z]) << "zone " << z;
    }
}

TEST(LoudnessScales, RowOfEbuPlus9ShowsMinus23AsZeroOnMinus18ToPlus9)
{
    const LoudnessScale& s = kLoudnessScales[1];
    // On row 1 the offset is 23: -23 + 23 = 0, -41 + 23 = -18, and -14 + 23 = +9.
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

// Tests of the controls' pixel rounding and fast square root.
#include "guimath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each case pairs an input with its expected result. Halves go away from zero, so 2.5 gives 3 and
// -2.5 gives -3. Inputs beyond the int32 range and both infinities clamp to INT32_MAX or
// INT32_MIN, and NaN gives 0.
TEST(RoundToInt, RoundsHalvesAwayFromZeroAndSaturates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        int32_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.49, 2},
        {-2.49, -2},
        {0, 0},
        {-0.4, 0},
        {0.5, 1},
        {2147483646.6, INT32_MAX},
        {-2147483648.4, INT32_MIN},
        {1e20, INT32_MAX},
        {-1e20, INT32_MIN},
        {infinity, INT32_MAX},
        {-infinity, INT32_MIN},
        {nan, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt(c.value), c.expected) << c.value;
}

TEST(FastSqrt, ExactOnEvenPowersOfTwoAndCloseBetween)
{
    // Exact squares of powers of two are checked with EXPECT_EQ rather than a tolerance, so these
    // results must match to the last bit.
    EXPECT_EQ(fastSqrt(1.f), 1.f);
    EXPECT_EQ(fastSqrt(4.f), 2.f);
    EXPECT_EQ(fastSqrt(0.25f), 0.5f);
    // Multiplying by 1.37 from 0.01 visits some 37 values across five decades. The ratio to
    // std::sqrt must stay within 7 percent at each one.
    for (float x = 0.01f; x < 1000.f; x *= 1.37f)
        EXPECT_NEAR(fastSqrt(x) / std::sqrt(x), 1.f, 0.07f) << x;
}

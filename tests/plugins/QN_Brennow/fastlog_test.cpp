// fastLog2, fastLog10, fastPowerToDb and flooredPowerDb: fixed points, clamps and error bounds
// over a sweep.
#include "QN_Brennow/fastlog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FastLog, ExactAtPowersOfTwoAndClampedOutsideTheRange)
{
    struct Case
    {
        float x;
        float log2;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{0.f, 0.f},           {-3.f, 0.f},         {1.f, 0.f},
                          {0.999f, 0.f},        {nan, 0.f},          {-inf, 0.f},
                          {2.f, 1.f},           {1024.f, 10.f},      {1073741824.f, 30.f},
                          {2147483648.f, 31.f}, {1e20f, 31.f},       {inf, 31.f},
                          {3.f, 1.5f + 0.086071335f},                {1.5f, 0.5f + 0.086071335f}};
    for (const Case& c : cases)
        EXPECT_EQ(fastLog2(c.x), c.log2) << c.x;
}

TEST(FastLog, DecibelForms)
{
    EXPECT_NEAR(fastPowerToDb(10000.f), 39.98f, 0.005f);
    EXPECT_NEAR(fastPowerToDb(2.f), 3.0103f, 1e-4f);
    EXPECT_EQ(fastLog10(1024.f), 10.f * 0.30103f);
    EXPECT_EQ(fastPowerToDb(0.5f), 0.f);
    EXPECT_NEAR(fastPowerToDb(1e30f), 93.32f, 0.01f);
}

// The floor holds for everything at or below it, not-a-number included; above it the reading
// is the fast conversion's, within its bound.
TEST(FastLog, FlooredPowerDb)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {1e-4f, 1e-6f, 0.f, -2.f, nan})
        EXPECT_EQ(flooredPowerDb<40>(x), -40.f) << x;
    EXPECT_EQ(flooredPowerDb<0>(0.5f), 0.f);
    for (float x : {1e-3f, 0.5f, 1.f, 2.f, 1e5f})
        EXPECT_NEAR(flooredPowerDb<40>(x), 10.0 * std::log10(double(x)), 0.025) << x;
    EXPECT_EQ(flooredPowerDb<100>(1.f), fastPowerToDb(1e10f) - 100.f);
    EXPECT_EQ(flooredPowerDb<40>(1e6f), fastPowerToDb(2147483648.f) - 40.f) << "the ceiling";
}

// Largest errors found over 1 < x < 2^31 in steps of 0.01 %: -0.00798 in log2 (every octave
// alike, near a mantissa of 0.19), -0.0240 dB as a power ratio.
TEST(FastLog, ErrorBoundsOverASweep)
{
    double worstLog2 = 0, worstDb = 0;
    for (double x = 1.0; x < 2147483648.0; x *= 1.0001)
    {
        float xf = static_cast<float>(x);
        double exact = std::log2(static_cast<double>(xf));
        worstLog2 = std::max(worstLog2, std::fabs(fastLog2(xf) - exact));
        worstDb = std::max(worstDb, std::fabs(fastPowerToDb(xf) - 10.0 * std::log10(double(xf))));
    }
    EXPECT_LT(worstLog2, 0.0080);
    EXPECT_GT(worstLog2, 0.0079) << "the bound is tight";
    EXPECT_LT(worstDb, 0.0241);
}

// powerOfTwo, fastExp2, fastAmplitudeToDb and flooredAmplitudeDb: fixed points, clamps and
// error bounds.
#include "QN_Kalvetti/fastexp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FastExp, PowersOfTwo)
{
    EXPECT_EQ(powerOfTwo(0), 1);
    EXPECT_EQ(powerOfTwo(10), 1024);
    EXPECT_EQ(powerOfTwo(30), 1 << 30);
    EXPECT_EQ(powerOfTwo(33), 2) << "the shift count is taken modulo 32";
}

TEST(FastExp, FixedPointsAndClamps)
{
    struct Case
    {
        float x;
        float result;
        float tolerance;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {-0.1f, 1.f, 0.f},         {0.f, 1.f, 0.f},           {1.f, 2.f, 0.f},
        {16.f, 65536.f, 0.f},      {31.f, 2147483648.f, 0.f}, {1000.f, 2147483648.f, 0.f},
        {inf, 2147483648.f, 0.f},  {-inf, 1.f, 0.f},          {nan, 1.f, 0.f},
        {0.5f, 1.41393f, 1e-5f},   {0.25f, 1.18545f, 1e-5f},  {0.75f, 1.68545f, 1e-5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(fastExp2(c.x), c.result, c.tolerance) << c.x;
    EXPECT_EQ(fastExp2(30.5f), 1073741824.f * fastExp2(0.5f)) << "every octave alike";
}

// Largest relative error found over 0 <= x < 31 in steps of 0.0001: -0.330 % (near a
// fraction of 0.20); it is continuous at the integers.
TEST(FastExp, ErrorBoundOverASweep)
{
    double worst = 0;
    for (double x = 0; x < 31; x += 0.0001)
    {
        float xf = static_cast<float>(x);
        worst = std::max(worst, std::fabs(fastExp2(xf) / std::exp2(double(xf)) - 1));
    }
    EXPECT_LT(worst, 0.0033);
    EXPECT_GT(worst, 0.0032) << "the bound is tight";
    for (float n = 1.f; n < 31.f; n += 1.f)
        EXPECT_NEAR(fastExp2(std::nextafter(n, 0.f)) / fastExp2(n), 1.f, 1e-5f) << n;
}

// Largest error found as an amplitude ratio over 1 < x < 2^31: -0.0481 dB.
TEST(FastExp, AmplitudeToDb)
{
    EXPECT_EQ(fastAmplitudeToDb(1.f), 0.f);
    EXPECT_EQ(fastAmplitudeToDb(0.5f), 0.f);
    EXPECT_NEAR(fastAmplitudeToDb(1000.f), 60.0164f, 1e-4f);
    EXPECT_NEAR(fastAmplitudeToDb(3e9f), 186.6386f, 1e-4f);
    double worst = 0;
    for (double x = 1.0; x < 2147483648.0; x *= 1.0001)
    {
        float xf = static_cast<float>(x);
        worst = std::max(worst, std::fabs(fastAmplitudeToDb(xf) - 20.0 * std::log10(double(xf))));
    }
    EXPECT_LT(worst, 0.0481);
}

// The floor holds for everything at or below it, negative ratios and not-a-number included;
// above it the reading is the fast conversion's, within its bound.
TEST(FastExp, FlooredAmplitudeDb)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float x : {1e-3f, 1e-5f, 0.f, -1.f, nan})
        EXPECT_EQ(flooredAmplitudeDb<60>(x), -60.f) << x;
    for (float x : {0.002f, 0.5f, 1.f, 30.f})
        EXPECT_NEAR(flooredAmplitudeDb<60>(x), 20.0 * std::log10(double(x)), 0.0481) << x;
    EXPECT_EQ(flooredAmplitudeDb<80>(0.5f), fastAmplitudeToDb(5000.f) - 80.f);
}

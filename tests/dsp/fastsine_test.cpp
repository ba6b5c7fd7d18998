// fastSin and fastCos: reference values, folding outside one turn, deviation from the sine.
#include "fastsine.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FastSine, ReferenceValues)
{
    const float pi = 3.14159265f;
    // The curve gives 0.75 at pi/4 instead of 0.707, and -0.868 at -1 where the sine is -0.841.
    const struct
    {
        float x, sine;
    } cases[] = {{0.f, 0.f},        {pi / 4, 0.75f},     {pi / 2, 1.f},      {pi, 0.f},
                 {3 * pi / 2, -1.f}, {-pi / 2, -1.f},    {-1.f, -0.868f},    {7.f, 0.704f},
                 {-pi / 4, -0.75f}, {2 * pi + pi / 2, 1.f}, {-4 * pi, 0.f}};
    for (const auto& c : cases)
        EXPECT_NEAR(fastSin(c.x), c.sine, 1e-3f) << c.x;
    EXPECT_NEAR(fastCos(0.f), 1.f, 1e-6f);
    EXPECT_NEAR(fastCos(pi / 2), 0.f, 1e-6f);
    EXPECT_NEAR(fastCos(pi), -1.f, 1e-6f);
}

TEST(FastSine, StaysWithinTheStatedDeviationOverSeveralTurns)
{
    float worst = 0.f;
    for (int i = -4000; i <= 4000; i++)
    {
        float x = float(i) * 0.005f;
        worst = std::fmax(worst, std::fabs(fastSin(x) - std::sin(x)));
        // fastCos matches fastSin moved a quarter turn exactly, with zero tolerance.
        ASSERT_NEAR(fastCos(x), fastSin(x + 1.5707964f), 0.f);
    }
    // Over ±20 radians the largest error sits between 0.05 and 0.057.
    EXPECT_LT(worst, 0.057f);
    EXPECT_GT(worst, 0.05f);
}

TEST(FastSine, HugeAnglesStayInRange)
{
    // 3e38 is close to the float maximum; the result must still fold back into [-1, 1].
    for (float x : {1e12f, -1e12f, 3e38f})
        EXPECT_LE(std::fabs(fastSin(x)), 1.f) << x;
}

// Minimum, maximum, limit and square helpers: ties and NaN give the second argument.
#include "minmax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MinMax, ResultsAndTies)
{
    EXPECT_EQ(minFloat(1.f, 2.f), 1.f);
    EXPECT_EQ(maxFloat(1.f, 2.f), 2.f);
    EXPECT_EQ(maxInt(-1, 5), 5);
    EXPECT_EQ(minInt(-1, 5), -1);
    EXPECT_EQ(minChar(2, 6), 2);
    // Both arguments negative: -3 is the larger.
    EXPECT_EQ(maxDouble(-3.0, -4.0), -3.0);

    // Signed zeros tell the arguments apart on a tie.
    EXPECT_TRUE(std::signbit(minFloat(0.f, -0.f)));
    // maxFloat(-0, 0) compares equal, so its result is +0, the second argument.
    EXPECT_FALSE(std::signbit(maxFloat(-0.f, 0.f)));
}

TEST(MinMax, NotANumberGivesTheSecondArgument)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With NaN first, the comparison fails and 2, the second argument, comes back.
    EXPECT_EQ(minFloat(nan, 2.f), 2.f);
    EXPECT_EQ(maxFloat(nan, 2.f), 2.f);
    // With NaN second, the NaN itself comes back, for min and max alike.
    EXPECT_TRUE(std::isnan(minFloat(2.f, nan)));
    EXPECT_TRUE(std::isnan(maxDouble(2.0, std::nan(""))));
}

TEST(MinMax, ClampKeepsTheRangeAndGivesNotANumberItsLowEnd)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float value;
        float limited;
    } cases[] = {{-5.f, -1.f}, {-1.f, -1.f}, {0.25f, 0.25f}, {2.f, 2.f}, {7.f, 2.f},
                 {inf, 2.f},   {-inf, -1.f}, {std::numeric_limits<float>::quiet_NaN(), -1.f}};
    for (const auto& c : cases)
        EXPECT_EQ(clampFloat(c.value, -1.f, 2.f), c.limited) << c.value;
}

TEST(MinMax, Squares)
{
    // Squaring -3 gives 9; the sign is lost.
    EXPECT_EQ(squareFloat(-3.f), 9.f);
    EXPECT_EQ(squareDouble(1.5), 2.25);
}

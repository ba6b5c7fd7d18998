// Ring-size helpers: exponents, powers of two and ring sizes at the edges.
#include "ringsize.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(RingSize, FloorLog2)
{
    const struct
    {
        int32_t n, log;
    } cases[] = {{-7, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {1023, 9}, {1024, 10},
                 {16777215, 23}, {16777216, 24}, {2147483647, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(floorLog2(c.n), c.log) << c.n;
}

TEST(RingSize, PowerOfTwoWrapsTheExponentAt32)
{
    EXPECT_EQ(powerOfTwoInt(0), 1);
    EXPECT_EQ(powerOfTwoInt(10), 1024);
    EXPECT_EQ(powerOfTwoInt(30), 1 << 30);
    // The exponent wraps modulo 32: 33 acts as 1 and gives 2, and -1 gives the same as 31.
    EXPECT_EQ(powerOfTwoInt(33), 2);
    EXPECT_EQ(powerOfTwoInt(-1), powerOfTwoInt(31));
}

TEST(RingSize, NextPowerOfTwo)
{
    const struct
    {
        int32_t n, size;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {48, 64}, {64, 64}, {121, 128}, {192001, 262144},
                 {16777216, 16777216}};
    for (const auto& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c.n), c.size) << c.n;
}

// CAnglePair: the two angles change as one pair, and one angle alone only as asked.
#include "anglepair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

TEST(AnglePair, ExchangeGivesThePairBefore)
{
    CAnglePair pair;
    pair.store({{0.25f, 0.75f}});
    EXPECT_EQ(pair.exchange({{0.1f, 0.9f}}), (Angles{{0.25f, 0.75f}}));
    EXPECT_EQ(pair.load(), (Angles{{0.1f, 0.9f}}));
}

// An angle is replaced only while it holds what was expected, bit for bit: a NaN is the NaN it
// was, and -0 is not 0.
TEST(AnglePair, ReplaceOnlyWhileTheAngleHoldsWhatWasExpected)
{
    const struct
    {
        float held;
        float expected;
        bool replaced;
    } cases[] = {{0.3f, 0.3f, true},    {0.3f, std::nextafter(0.3f, 1.f), false}, {NAN, NAN, true},
                 {0.f, -0.f, false},     {0.7f, 0.3f, false}};
    for (const auto& c : cases)
    {
        CAnglePair pair;
        pair.store({{c.held, 0.5f}});
        EXPECT_EQ(pair.replace(0, c.expected, 0.8f), c.replaced) << c.held << " " << c.expected;
        const Angles now = pair.load();
        EXPECT_TRUE(CAnglePair::sameBits(now.mic[0], c.replaced ? 0.8f : c.held));
        EXPECT_EQ(now.mic[1], 0.5f);
    }
}

// Two threads, one angle each: neither loses the other's last value.
TEST(AnglePair, OneAngleEachFromTwoThreads)
{
    constexpr int kSets = 20000;
    CAnglePair pair;
    auto turn = [&pair](int mic) {
        for (int i = 1; i <= kSets; i++)
            pair.setOne(mic, float(i));
    };
    std::thread first(turn, 0), second(turn, 1);
    first.join();
    second.join();
    EXPECT_EQ(pair.load(), (Angles{{float(kSets), float(kSets)}}));
}

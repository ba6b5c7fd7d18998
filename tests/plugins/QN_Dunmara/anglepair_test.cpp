// CAnglePair: the two angles change as one pair, bit for bit, and one angle alone only as asked.
#include "anglepair.h"
#include "roundstogether.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

// What the host stored comes back bit for bit: a NaN is the NaN it was, and -0 is not 0.
TEST(AnglePair, AnUpdateKeepsEveryBitAndGivesThePairItReplaced)
{
    const float values[] = {0.3f, -0.f, NAN, -NAN, 1.5f, std::nextafter(0.3f, 1.f)};
    for (float first : values)
        for (float second : values)
        {
            CAnglePair pair;
            pair.setOne(0, 0.25f);
            pair.setOne(1, 0.75f);
            const Angles replaced = pair.update([=](Angles) { return Angles{{first, second}}; });
            EXPECT_EQ(replaced, (Angles{{0.25f, 0.75f}}));
            const Angles now = pair.load();
            EXPECT_TRUE(CAnglePair::sameBits(now.mic[0], first)) << first;
            EXPECT_TRUE(CAnglePair::sameBits(now.mic[1], second)) << second;
        }
    EXPECT_NE((Angles{{0.f, 0.5f}}), (Angles{{-0.f, 0.5f}}));
    EXPECT_NE((Angles{{0.5f, 0.f}}), (Angles{{0.5f, -0.f}}));
}

// Two threads, one angle each, starting each round together: neither ever takes the other's
// angle back to a value it held before, which a set that loaded the pair and stored it later
// would do.
TEST(AnglePair, OneAngleEachFromTwoThreads)
{
    constexpr int kRounds = 200;
    constexpr int kSets = 200;
    CAnglePair pair;
    std::atomic<int> wentBack{0};
    inRoundsTogether(
        2, kRounds,
        [&](int mic, int round) {
            for (int i = 1; i <= kSets; i++)
            {
                const float value = float(round * kSets + i);
                pair.setOne(mic, value);
                if (pair.load().mic[mic] < value)
                    wentBack++;
            }
        },
        [&](int round) {
            const float last = float((round + 1) * kSets);
            if (pair.load() != Angles{{last, last}})
                wentBack++;
        });
    EXPECT_EQ(wentBack, 0);
}

// CVu: hold until read, release rate, minimum mode, the equal-value and zero-time cases.
#include "vu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each call passes a one-sample block, so `count` calls advance the meter by `count` samples, one
// release step per sample.
void feed(CVu& vu, float value, int count = 1)
{
    for (int i = 0; i < count; i++)
        vu.process(&value, 1);
}
} // namespace

TEST(Vu, NewMeterRestsAtTheFloor)
{
    CVu vu;
    // 1e-8 is the floor a new maximum-mode meter reads before any input.
    EXPECT_FLOAT_EQ(vu.readLevel(), 1e-8f);
}

TEST(Vu, PeakIsHeldUntilReadThenReleasesPerSample)
{
    CVu vu;
    feed(vu, 0.5f);
    // These 1000 silent samples come after an unread peak, so the level must not move yet.
    feed(vu, 0.f, 1000);
    EXPECT_EQ(vu.readLevel(), 0.5f) << "no release before a reader has seen the peak";

    feed(vu, 0.f);
    // The read above arms the release, so one silent sample multiplies the level by exp(-1/22050).
    const float factor = std::exp(-1.f / 22050.f);
    EXPECT_FLOAT_EQ(vu.readLevel(), 0.5f * factor);
    // With the sample before, this makes 44100 released samples, so 44100/22050 = 2 time units:
    // 0.5·e^-2, and 20·log10(e^-2) ≈ -17.37 dB.
    feed(vu, 0.f, 44100 - 1);
    EXPECT_NEAR(20.0 * std::log10(vu.readLevel() / 0.5), -17.37, 0.01) << "e^-2 per second";
}

TEST(Vu, BlockOfSamplesTakesItsLargestMagnitude)
{
    CVu vu;
    float block[] = {0.1f, -0.7f, 0.3f, 0.f};
    vu.process(block, 4);
    EXPECT_EQ(vu.readLevel(), 0.7f);
    EXPECT_EQ(block[1], -0.7f) << "samples are not changed";
}

TEST(Vu, EqualValueIsNoNewPeakAndKeepsTheReleaseArmed)
{
    CVu vu;
    feed(vu, 0.5f);
    float level = vu.readLevel();
    // The value just read is not greater than the held level, so it releases instead of holding a
    // new peak.
    feed(vu, level);
    EXPECT_LT(vu.readLevel(), level) << "an equal value released instead of re-holding";
}

TEST(Vu, NewPeakAfterAReadIsHeldAgain)
{
    CVu vu;
    feed(vu, 0.5f);
    vu.readLevel();
    feed(vu, 0.6f);
    feed(vu, 0.f, 100);
    EXPECT_EQ(vu.readLevel(), 0.6f);
}

TEST(Vu, MinimumModeDropsAtOnceAndRisesBackToRest)
{
    CVu vu;
    vu.setMinimumMode(true);
    EXPECT_EQ(vu.readLevel(), 1.f) << "switching modes resets to the rest level";

    feed(vu, 0.25f);
    feed(vu, 1.f, 100);
    EXPECT_EQ(vu.readLevel(), 0.25f);
    feed(vu, 1.f);
    // In minimum mode the level rises by exp(+1/22050) per sample rather than falling.
    EXPECT_FLOAT_EQ(vu.readLevel(), 0.25f * std::exp(1.f / 22050.f));
    // Unbounded, 0.25·e^(200000/22050) would be far above 1; the rise stops at 1.
    feed(vu, 1.f, 200000);
    EXPECT_EQ(vu.readLevel(), 1.f) << "stops at the rest level";

    feed(vu, 0.f);
    EXPECT_EQ(vu.readLevel(), 1e-8f) << "a minimum never goes below the floor";
}

TEST(Vu, SettingTheSameModeDoesNotReset)
{
    CVu vu;
    feed(vu, 0.5f);
    vu.setMinimumMode(false);
    EXPECT_EQ(vu.readLevel(), 0.5f);
}

TEST(Vu, ZeroReleaseTimeDropsToTheFloorInOneStep)
{
    CVu vu;
    vu.setReleaseTime(0.f, 48000.f, 1);
    feed(vu, 1.f);
    vu.readLevel();
    feed(vu, 0.f);
    // The expectation is strictly below the 1e-8 floor after one step.
    EXPECT_LT(vu.readLevel(), 1e-8f);
}

TEST(Vu, DecimationAndRateClampScaleTheRelease)
{
    CVu decimated, clamped;
    // Decimation by 4 at 44100 gives 11025 steps per second, as the first expectation's exponent
    // shows.
    decimated.setReleaseTime(0.5f, 44100.f, 4);
    // A rate of 8000 is expected to act as 22050, as the second expectation's exponent shows.
    clamped.setReleaseTime(0.5f, 8000.f, 1);
    for (CVu* vu : {&decimated, &clamped})
    {
        feed(*vu, 1.f);
        vu->readLevel();
        feed(*vu, 0.f);
    }
    EXPECT_FLOAT_EQ(decimated.readLevel(), std::exp(-1.f / (0.5f * 11025.f)));
    EXPECT_FLOAT_EQ(clamped.readLevel(), std::exp(-1.f / (0.5f * 22050.f)));
}

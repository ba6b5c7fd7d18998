// CAnalogVu: rise through the two smoothers, the slower fall, time limits and rate clamp.
#include "analogvu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kRate = 44100;

// Feeds count samples of value and returns the reading after each.
std::vector<float> feed(CAnalogVu& vu, float value, int count)
{
    std::vector<float> readings;
    for (int i = 0; i < count; i++)
    {
        vu.process(&value, 1);
        readings.push_back(vu.getLevel());
    }
    return readings;
}
} // namespace

TEST(AnalogVu, NewMeterReadsZeroAndSilenceKeepsIt)
{
    CAnalogVu vu;
    EXPECT_EQ(vu.getLevel(), 0.f);
    feed(vu, 0.f, 1000);
    EXPECT_EQ(vu.getLevel(), 0.f);
}

TEST(AnalogVu, StepRisesWithoutOvershootTo99PercentInAbout220Milliseconds)
{
    CAnalogVu vu;
    // A full second of -1 at 44100 Hz; each reading must be at least the previous one and never
    // above 1.
    const std::vector<float> readings = feed(vu, -1.f, kRate);
    for (size_t i = 1; i < readings.size(); i++)
    {
        ASSERT_GE(readings[i], readings[i - 1]) << "sample " << i;
        ASSERT_LE(readings[i], 1.f) << "sample " << i;
    }
    // 0.21 s is reading 9261 and 0.23 s is reading 10143, and the 0.99 crossing must fall between
    // them.
    EXPECT_LT(readings[static_cast<size_t>(0.21 * kRate)], 0.99f);
    EXPECT_GT(readings[static_cast<size_t>(0.23 * kRate)], 0.99f);
    EXPECT_GT(readings.back(), 0.999f) << "a negative input is rectified";
}

TEST(AnalogVu, AfterTheInputStopsTheReadingFallsByTheDecayFactor)
{
    CAnalogVu vu;
    feed(vu, 1.f, kRate);
    // The smoothers start to fall flat, so the reading follows them for a moment; then the
    // slower decay holds it.
    feed(vu, 0.f, kRate / 5);
    const float start = vu.getLevel();
    const std::vector<float> readings = feed(vu, 0.f, kRate / 2);
    // The first reading is start · e^(-1/22050), one sample of a 0.5 s decay at 44100 Hz. The
    // 22050 readings then end at start / e.
    EXPECT_FLOAT_EQ(readings[0] / start, std::exp(-1.f / 22050.f));
    EXPECT_NEAR(readings.back() / start, std::exp(-1.0), 1e-4) << "1/e after 0.5 s";
}

TEST(AnalogVu, ABlockGivesTheSameReadingAsSingleSamples)
{
    CAnalogVu single;
    CAnalogVu block;
    std::vector<float> samples(512);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = std::sin(0.05f * static_cast<float>(i));
    for (float& sample : samples)
        single.process(&sample, 1);
    // One call over the whole block must give the same reading as 512 single-sample calls.
    block.process(samples.data(), static_cast<int32_t>(samples.size()));
    EXPECT_EQ(block.getLevel(), single.getLevel());
    EXPECT_EQ(samples[40], std::sin(0.05f * 40.f)) << "samples are not changed";
}

TEST(AnalogVu, EmptyOrNegativeCountDoesNothing)
{
    CAnalogVu vu;
    float sample = 1.f;
    // A count of 0 or -3 must leave the level at 0 even though the sample is 1.
    vu.process(&sample, 0);
    vu.process(&sample, -3);
    EXPECT_EQ(vu.getLevel(), 0.f);
}

TEST(AnalogVu, ResetClearsTheReadingAndBothSmoothers)
{
    CAnalogVu vu;
    feed(vu, 1.f, 1000);
    vu.reset();
    EXPECT_EQ(vu.getLevel(), 0.f);
    // Ten zero samples follow the reset; if a smoother had kept its old value the reading would
    // rise again.
    feed(vu, 0.f, 10);
    EXPECT_EQ(vu.getLevel(), 0.f) << "a smoother kept its state through reset";
}

TEST(AnalogVu, TimesBelowTheFloorFollowTheInputAtOnce)
{
    CAnalogVu vu;
    // Arguments are rise time, fall time, sample rate and decimation. A rise below the floor and a
    // fall of 0 make the reading equal the input at once, in both directions.
    vu.setTimes(-1.f, 0.f, 44100.f, 1);
    feed(vu, 0.5f, 1);
    EXPECT_EQ(vu.getLevel(), 0.5f);
    feed(vu, 0.25f, 1);
    EXPECT_EQ(vu.getLevel(), 0.25f) << "a fall time of 0 falls at once";
}

TEST(AnalogVu, LowSampleRateIsClampedTo22050)
{
    CAnalogVu slow;
    CAnalogVu clamped;
    // The same times at 8000 Hz and at 22050 Hz must give identical readings, so rates below 22050
    // are treated as 22050.
    slow.setTimes(0.065144174f, 0.5f, 8000.f, 1);
    clamped.setTimes(0.065144174f, 0.5f, 22050.f, 1);
    feed(slow, 1.f, 2000);
    feed(clamped, 1.f, 2000);
    EXPECT_EQ(slow.getLevel(), clamped.getLevel());
}

TEST(AnalogVu, DecimationStretchesEachSampleOverThatManyInputSamples)
{
    CAnalogVu everySample;
    CAnalogVu everyFourth;
    // With decimation 4, 2205 samples should reach the level that 8820 undecimated samples reach,
    // within 1e-3.
    everyFourth.setTimes(0.065144174f, 0.5f, 44100.f, 4);
    feed(everySample, 1.f, 4 * 2205);
    feed(everyFourth, 1.f, 2205);
    EXPECT_NEAR(everyFourth.getLevel(), everySample.getLevel(), 1e-3);
}

TEST(AnalogVu, SetTimesKeepsTheState)
{
    CAnalogVu vu;
    feed(vu, 1.f, 1000);
    const float before = vu.getLevel();
    // New times and rate leave the current level untouched, and a single zero sample afterward
    // still leaves over 90 % of it.
    vu.setTimes(0.1f, 1.f, 48000.f, 1);
    EXPECT_EQ(vu.getLevel(), before);
    feed(vu, 0.f, 1);
    EXPECT_GT(vu.getLevel(), 0.9f * before) << "the smoothers were cleared";
}

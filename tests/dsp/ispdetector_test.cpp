// CISPDetector: impulse readings of every phase, inter-sample peak of a sine, read and reset.
#include "ispdetector.h"
#include "sinefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
float feed(CISPDetector& detector, float x)
{
    detector.process(&x);
    return detector.readPeak();
}
} // namespace

TEST(ISPDetector, ImpulseReadsEachInterpolationPhaseAsItPasses)
{
    // The largest coefficient magnitude that meets the impulse at each history position:
    // the sample itself at h5, the quarter phase nearest h6, elsewhere the half-way phase.
    const float expected[13] = {0.024993937f, 0.044881545f, 0.071428575f, 0.11367792f,
                                0.20413113f,  1.f,          0.8993716f,   0.20413113f,
                                0.11367792f,  0.071428575f, 0.044881545f, 0.024993937f,
                                0.f};
    CISPDetector detector;
    detector.reset();
    EXPECT_EQ(feed(detector, 1.f), expected[0]);
    for (int i = 1; i < 13; i++)
        EXPECT_EQ(feed(detector, 0.f), expected[i]) << "impulse at h" << i;
    EXPECT_EQ(detector.getLatency(), 5);
}

TEST(ISPDetector, QuarterRateSineBetweenItsSamplesReadsAboveTheSamples)
{
    CISPDetector detector;
    detector.reset();
    for (int i = 0; i < 64; i++)
    {
        float x = static_cast<float>(std::sin(kTestPi / 2.0 * i + kTestPi / 4.0));
        detector.process(&x);
        if (i == 20)
            detector.readPeak();
    }
    EXPECT_NEAR(detector.readPeak(), 1.02, 0.01) << "every sample is +-0.7071, the true peak about 1";
}

TEST(ISPDetector, ReadEmptiesTheMaximumAndResetClearsTheHistory)
{
    CISPDetector detector;
    detector.reset();
    float x = -0.5f;
    detector.process(&x);
    x = 0.f;
    for (int i = 0; i < 5; i++)
        detector.process(&x);
    EXPECT_FLOAT_EQ(detector.readPeak(), 0.5f) << "maximum kept until read";
    EXPECT_FLOAT_EQ(detector.readPeak(), 0.f);

    feed(detector, 0.9f);
    detector.reset();
    EXPECT_EQ(feed(detector, 0.f), 0.f) << "nothing of before the reset remains";
}

TEST(ISPDetector, ManySamplesAtOnceGiveExactlyTheReadingsOfOneAtATime)
{
    std::vector<float> signal(1000);
    uint32_t noise = 7;
    for (size_t i = 0; i < signal.size(); i++)
    {
        noise = noise * 1664525u + 1013904223u;
        signal[i] = std::sin(0.9f * float(i)) + float(noise >> 8) / 16777216.f - 0.5f;
    }
    CISPDetector single, block;
    single.reset();
    block.reset();
    std::vector<float> expected(signal.size()), peaks(signal.size());
    for (size_t i = 0; i < signal.size(); i++)
    {
        float x = signal[i];
        single.process(&x);
        expected[i] = single.readPeak();
    }
    // Calls of many sizes, across the detector's internal chunks.
    size_t done = 0;
    for (int32_t count : {1, 5, 64, 65, 130, 11, 200, 524})
    {
        block.processAndRead(&signal[done], &peaks[done], count);
        done += size_t(count);
    }
    ASSERT_EQ(done, signal.size());
    EXPECT_EQ(peaks, expected);
    EXPECT_EQ(block.readPeak(), 0.f) << "everything was read";
}

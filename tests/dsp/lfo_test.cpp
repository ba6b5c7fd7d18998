// CLFO: frequency from the period, phase steps, Nyquist limit and phase resets.
#include "lfo.h"

#include "alloccounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> run(CLFO& lfo, int length)
{
    std::vector<float> output(length);
    for (float& y : output)
        lfo.process(&y);
    return output;
}

// Mean distance in samples between upward zero crossings.
double measuredPeriod(const std::vector<float>& signal)
{
    int first = -1, last = -1, crossings = 0;
    for (size_t n = 1; n < signal.size(); n++)
        if (signal[n - 1] < 0.f && signal[n] >= 0.f)
        {
            if (first < 0)
                first = int(n);
            last = int(n);
            crossings++;
        }
    return double(last - first) / (crossings - 1);
}
} // namespace

TEST(CLFO, FrequencyMeasuredFromThePeriod)
{
    struct Case
    {
        float rate, hz;
    };
    const Case cases[] = {{44100.f, 0.5f}, {44100.f, 0.7f}, {48000.f, 5.f}, {96000.f, 440.f},
                          {22050.f, 2000.f}};
    for (const Case& c : cases)
    {
        CLFO lfo;
        lfo.setSampleRate(c.rate);
        lfo.setFrequency(c.hz);
        const int periods = 5;
        double period = measuredPeriod(run(lfo, int(c.rate / c.hz * (periods + 1.5f))));
        // The phase is accumulated in single precision: a slow oscillator's step loses a
        // few parts per thousand to rounding.
        EXPECT_NEAR(period, c.rate / c.hz, 0.004 * c.rate / c.hz) << c.rate << " " << c.hz;
    }
}

TEST(CLFO, QuarterRateStepsAQuarterTurnFromPhaseZero)
{
    CLFO lfo;
    lfo.setFrequency(11025.f);
    const float expected[] = {0.f, 1.f, 0.f, -1.f, 0.f, 1.f, 0.f, -1.f};
    std::vector<float> output = run(lfo, 8);
    for (int n = 0; n < 8; n++)
        EXPECT_NEAR(output[n], expected[n], 2e-6f) << n;
}

TEST(CLFO, SlowStepAndTheNyquistLimit)
{
    // 0.5 Hz at 44100 Hz: 7.1238e-5 radians per sample, seen through the parabola's slope
    // of 4/pi at 0.
    CLFO slow;
    std::vector<float> output = run(slow, 2);
    EXPECT_EQ(output[0], 0.f);
    EXPECT_NEAR(output[1] * M_PI / 4.0, 7.1238e-5, 1e-8);

    // Above half the sample rate the oscillator runs at half the sample rate: pi per step.
    CLFO limited, nyquist;
    limited.setFrequency(30000.f);
    nyquist.setFrequency(22050.f);
    limited.setPhase(0.5f);
    nyquist.setPhase(0.5f);
    std::vector<float> a = run(limited, 10), b = run(nyquist, 10);
    EXPECT_EQ(a, b);
    EXPECT_NEAR(a[1], -a[0], 1e-6f);
}

TEST(CLFO, PhaseIsSetFreelyAndResetByARateChange)
{
    CLFO lfo;
    lfo.setPhase(1.5707964f);
    EXPECT_FLOAT_EQ(run(lfo, 1)[0], 1.f);
    lfo.setPhase(-1.5707964f);
    EXPECT_FLOAT_EQ(run(lfo, 1)[0], -1.f);
    lfo.setPhase(1.5707964f);
    lfo.resetPhase();
    EXPECT_EQ(run(lfo, 1)[0], 0.f);

    lfo.setPhase(1.5707964f);
    lfo.setSampleRate(44100.f);
    EXPECT_FLOAT_EQ(run(lfo, 1)[0], 1.f);
    lfo.setPhase(1.5707964f);
    lfo.setSampleRate(8000.f);
    EXPECT_EQ(run(lfo, 1)[0], 0.f);
}

TEST(CLFO, ProcessingAllocatesNothing)
{
    CLFO lfo;
    float y = 0.f;
    AllocationCounter counter;
    for (int n = 0; n < 10000; n++)
        lfo.process(&y);
    EXPECT_EQ(counter.count(), 0);
}

// C4Delay: ring size and delay clamp, whole and fractional delays, accuracy on sines.
#include "4delay.h"

#include "alloccounter.h"
#include "sinefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The filtered, four times oversampled stream that C4Delay writes for an input.
std::vector<float> oversampled(const std::vector<float>& input)
{
    // A fresh sampler starts from the same zeroed state as the one inside a new C4Delay, so
    // indices 4n to 4n + 3 hold the four oversampled values written for input n.
    C4Sampler sampler;
    std::vector<float> stream(4 * input.size());
    for (size_t n = 0; n < input.size(); n++)
    {
        float x = input[n];
        sampler.upsample(&x, &stream[4 * n]);
    }
    return stream;
}

std::vector<float> delayed(const std::vector<float>& input, float delay)
{
    // A new line of length 200 is built for each call, so every delay starts from an empty ring.
    C4Delay line(200);
    line.setDelay(delay);
    std::vector<float> output(input);
    for (float& x : output)
        line.process(&x);
    return output;
}

// Amplitude and phase of the component at `frequency` in signal[from..], by projection.
struct Component
{
    double amplitude, phase;
};

Component fit(const std::vector<float>& signal, double frequency, int from)
{
    double s = 0.0, c = 0.0;
    // Projects over a whole number of cycles only; for example, 18000 samples at f ≈ 0.02268 give
    // 408 cycles and a length of 17992 samples.
    const int cycles = int((signal.size() - from) * frequency);
    const int length = int(cycles / frequency);
    for (int n = from; n < from + length; n++)
    {
        s += signal[n] * std::sin(2.0 * M_PI * frequency * n);
        c += signal[n] * std::cos(2.0 * M_PI * frequency * n);
    }
    // For a · sin(wn + φ) the sine sum tends to L · a/2 · cos φ and the cosine sum to L · a/2 ·
    // sin φ. So the hypotenuse gives a and atan2(c, s) gives φ.
    return {2.0 * std::hypot(s, c) / length, std::atan2(c, s)};
}
} // namespace

TEST(C4Delay, RingOfFourTimesTheLengthClampsTheDelay)
{
    C4Delay line(100);
    line.setDelay(1000.f);
    // 127.75 is 511 quarter-sample steps. Requests above it and NaN clamp there, negative requests
    // clamp to 0, and a value in range is kept exactly.
    EXPECT_EQ(line.getDelay(), 127.75f);
    line.setDelay(-1.f);
    EXPECT_EQ(line.getDelay(), 0.f);
    line.setDelay(std::nanf(""));
    EXPECT_EQ(line.getDelay(), 127.75f);
    line.setDelay(33.3f);
    EXPECT_EQ(line.getDelay(), 33.3f);
}

TEST(C4Delay, WholeDelaysReadTheFilteredValueFourTimesThatManyOversampledValuesBack)
{
    std::vector<float> input(300);
    for (size_t n = 0; n < input.size(); n++)
        input[n] = std::sin(0.2f * float(n)) + (n == 7 ? 1.f : 0.f);
    std::vector<float> stream = oversampled(input);
    for (int d : {0, 1, 5, 100})
    {
        std::vector<float> output = delayed(input, float(d));
        for (int n = d; n < int(input.size()); n++)
            ASSERT_EQ(output[n], stream[4 * (n - d) + 3]) << "delay " << d << " sample " << n;
    }
}

TEST(C4Delay, QuarterDelaysReadSingleOversampledValuesAndOthersInterpolate)
{
    std::vector<float> input(64);
    for (size_t n = 0; n < input.size(); n++)
        input[n] = std::cos(0.7f * float(n));
    std::vector<float> stream = oversampled(input);
    std::vector<float> quarter = delayed(input, 2.75f);
    std::vector<float> between = delayed(input, 2.875f);
    for (int n = 3; n < 64; n++)
    {
        // Index of the last oversampled value written for input n. 2.75 samples is exactly 11
        // quarter steps back, and 2.875 is 11.5 steps, so that output averages the values 11 and
        // 12 back.
        int newest = 4 * n + 3;
        ASSERT_EQ(quarter[n], stream[newest - 11]) << n;
        ASSERT_FLOAT_EQ(between[n], 0.5f * stream[newest - 11] + 0.5f * stream[newest - 12]) << n;
    }
}

TEST(C4Delay, ProcessFractionalAndReadFractionalTakeTheirOwnDelay)
{
    C4Delay set(50), given(50);
    set.setDelay(7.4f);
    for (int n = 0; n < 200; n++)
    {
        float a = std::sin(0.1f * float(n)), b = a;
        set.process(&a);
        given.processFractional(&b, 7.4f);
        // A per-call delay of 7.4 must give exactly what a line set to 7.4 gives. readFractional,
        // which takes no input, must return the value just produced.
        ASSERT_EQ(a, b) << n;
        float tap = 0.f;
        given.readFractional(&tap, 7.4f);
        ASSERT_EQ(tap, b) << n;
    }
    // An unclamped per-call delay beyond the ring reads modulo the ring, whatever its size.
    float out = 0.f;
    // There is no expectation here: these calls pass if they return.
    for (float wild : {300.f, -5.f, 1e12f, -1e30f, INFINITY})
        given.readFractional(&out, wild);
}

TEST(C4Delay, FractionalDelayShiftsASineByExactlyTheDelay)
{
    const double rate = 44100.0;
    const int length = 20000, settle = 2000;
    for (double hz : {100.0, 1000.0, 5000.0, 10000.0})
    {
        const double f = hz / rate;
        // Linear interpolation between oversampled values errs by at most w^2 / 8 of the
        // amplitude (w in radians per oversampled sample): -116 dB at 100 Hz, -76 dB at
        // 1 kHz, -48 dB at 5 kHz, -36 dB at 10 kHz; 5e-5 covers rounding and the fit.
        const double w = 2.0 * M_PI * f / 4.0;
        const double bound = w * w / 8.0 + 5e-5;
        std::vector<float> input = makeSine(f, 1.0, length);
        // The delay-0 output gives the reference amplitude and phase, so the sampler's own gain
        // and latency drop out and each delay d is checked only as a shift of d samples.
        Component reference = fit(delayed(input, 0.f), f, settle);
        for (float d : {0.25f, 0.37f, 0.5f, 3.7f, 10.125f, 50.9f})
        {
            std::vector<float> output = delayed(input, d);
            double worst = 0.0;
            // The first 2000 samples are skipped so the filter's start-up transient is not
            // measured.
            for (int n = settle; n < length; n++)
            {
                double ideal = reference.amplitude *
                               std::sin(2.0 * M_PI * f * (double(n) - d) + reference.phase);
                worst = std::max(worst, std::fabs(output[n] - ideal));
            }
            EXPECT_LT(worst / reference.amplitude, bound) << hz << " Hz, delay " << d;
        }
    }
}

TEST(C4Delay, ResetClearsRingAndFilter)
{
    C4Delay line(10);
    line.setDelay(3.f);
    for (int n = 0; n < 50; n++)
    {
        float x = 1.f;
        line.process(&x);
    }
    // reset must clear both the ring of ones and the sampler's filter state, since either would
    // leak nonzero output into the zeros that follow. The delay setting of 3 stays.
    line.reset();
    for (int n = 0; n < 20; n++)
    {
        float x = 0.f;
        line.process(&x);
        ASSERT_EQ(x, 0.f) << n;
    }
    EXPECT_EQ(line.getDelay(), 3.f);
}

TEST(C4Delay, ProcessingAllocatesNothing)
{
    C4Delay line(100);
    line.setDelay(20.5f);
    // The counter is created after the line, so only allocations made by the per-sample calls are
    // counted.
    AllocationCounter counter;
    for (int n = 0; n < 1000; n++)
    {
        float x = std::sin(0.01f * float(n)), tap = 0.f;
        line.process(&x);
        line.processFractional(&x, 3.3f);
        line.readFractional(&tap, 1.1f);
    }
    EXPECT_EQ(counter.count(), 0);
}

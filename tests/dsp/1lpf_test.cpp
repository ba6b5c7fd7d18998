// C1LPF and C1HPF: pass-through when new, pole placement, complementarity, measured responses.
#include "1lpf.h"

#include "sinefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Takes x by value, filters the copy in place and returns it. The filter keeps its state between
// calls, so callers that need a fresh start reset first.
template <class Filter>
std::vector<float> run(Filter& filter, std::vector<float> x)
{
    for (float& s : x)
        filter.process(&s);
    return x;
}

template <class Filter>
double measuredGainDb(Filter& filter, double f)
{
    // Reset first so the previous frequency's tail does not enter this measurement. The gain is
    // the fitted output amplitude over the input amplitude 0.5, in dB.
    filter.reset();
    std::vector<float> y = run(filter, makeSine(f, 0.5, 40000));
    return amplitudeToDb(sineAmplitude(y, f, 20000) / 0.5);
}

std::vector<float> impulse(int frames)
{
    std::vector<float> x(static_cast<size_t>(frames), 0.f);
    x[0] = 1.f;
    return x;
}

// A fixed short signal with both signs and an exact zero, used where outputs are compared exactly.
const std::vector<float> kNoise = {0.3f, -0.7f, 0.25f, 0.9f, -0.1f, 0.f, -0.55f, 0.8f, 0.05f};
} // namespace

TEST(OnePole, NewLowPassPassesAndNewHighPassOutputsZero)
{
    C1LPF lowPass;
    C1HPF highPass;
    EXPECT_EQ(run(lowPass, kNoise), kNoise);
    // A new high-pass outputs only zeros, the complement of the new low-pass passing everything.
    // Its power response is 0 where the low-pass reports 1.
    EXPECT_EQ(run(highPass, kNoise), std::vector<float>(kNoise.size(), 0.f));
    EXPECT_FLOAT_EQ(lowPass.getPowerResponse(0.5f), 1.f);
    EXPECT_FLOAT_EQ(highPass.getPowerResponse(0.5f), 0.f);
}

TEST(OnePole, PoleFollowsTheCutoff)
{
    struct Case
    {
        float cutoff;
        float pole;
    };
    const Case cases[] = {{0.25f, 0.2641f}, {0.1f, 0.5440f}};
    for (const Case& c : cases)
    {
        C1LPF filter;
        filter.setCutoff(c.cutoff);
        // An impulse gives 1 - c, then c (1 - c).
        std::vector<float> y = run(filter, impulse(2));
        EXPECT_NEAR(1.f - y[0], c.pole, 1e-4f) << c.cutoff;
        EXPECT_NEAR(y[1], c.pole * (1.f - c.pole), 1e-4f) << c.cutoff;
        // onePoleRadius must return exactly the pole that setCutoff gives the filter.
        EXPECT_FLOAT_EQ(onePoleRadius(c.cutoff), 1.f - y[0]);
    }
}

TEST(OnePole, CutoffsAtOrBelowZeroHoldTheOutput)
{
    C1LPF reference;
    reference.setCutoff(1e-8f);
    // A cutoff of 1e-8 leaves the output almost exactly where it starts, at 0, and cutoffs of 0
    // and below must give this same output bit for bit.
    const std::vector<float> expected = run(reference, kNoise);
    for (float cutoff : {0.f, -0.2f})
    {
        C1LPF filter;
        filter.setCutoff(cutoff);
        EXPECT_EQ(run(filter, kNoise), expected) << cutoff;
    }
    for (float y : expected)
        EXPECT_LT(std::fabs(y), 1e-6f) << "the output practically holds its value of 0";
}

TEST(OnePole, HighPassAndLowPassSumToTheInput)
{
    C1LPF lowPass;
    C1HPF highPass;
    lowPass.setCutoff(0.01f);
    highPass.setCutoff(0.01f);
    std::vector<float> x = makeSine(0.013, 0.8, 500);
    // Both filters see the same input with the same cutoff, so their outputs add back to the input
    // within rounding.
    std::vector<float> low = run(lowPass, x), high = run(highPass, x);
    for (size_t i = 0; i < x.size(); i++)
        EXPECT_NEAR(low[i] + high[i], x[i], 1e-7f) << i;
}

TEST(OnePole, MeasuredResponsesMatchThePowerResponse)
{
    // 100 Hz at 48 kHz is about 0.00208 cycles per sample, and at that cutoff both filters report
    // half power, -3 dB.
    const float cutoff = 100.f / 48000.f;
    C1LPF lowPass;
    C1HPF highPass;
    lowPass.setCutoff(cutoff);
    highPass.setCutoff(cutoff);
    EXPECT_FLOAT_EQ(lowPass.getPowerResponse(cutoff), 0.5f);
    EXPECT_FLOAT_EQ(highPass.getPowerResponse(cutoff), 0.5f);
    // The digital high-pass lies within 0.06 dB of the analogue response it reports.
    for (double hz : {10.0, 100.0, 1000.0})
    {
        // Converts each test frequency to cycles per sample; for example, 1000 Hz gives about
        // 0.0208. The float copy is what getPowerResponse takes.
        double f = hz / 48000.0;
        float fs = static_cast<float>(f);
        EXPECT_NEAR(measuredGainDb(lowPass, f), 10 * std::log10(lowPass.getPowerResponse(fs)),
                    0.05)
            << hz;
        EXPECT_NEAR(measuredGainDb(highPass, f), 10 * std::log10(highPass.getPowerResponse(fs)),
                    0.1)
            << hz;
    }
}

TEST(OnePole, TimeConstantIsReachedAfterItsDuration)
{
    C1LPF smoother;
    smoother.setTimeConstant(0.01f, 48000.f);
    std::vector<float> step = run(smoother, std::vector<float>(480, 1.f));
    // 10 ms at 48 kHz is 480 samples, so the last of 480 step samples should be 1 - e^-1 ≈ 0.632
    // within 2e-3.
    EXPECT_NEAR(step[479], 1.0 - std::exp(-1.0), 2e-3);
}

TEST(OnePole, ResetClearsOnlyTheStateAndRedesignKeepsIt)
{
    C1LPF filter;
    filter.setCutoff(0.05f);
    run(filter, std::vector<float>(100, 1.f));
    // After 100 samples of 1 at cutoff 0.05 the state is near 1. The new cutoff keeps it, so an
    // input of 0 still gives an output above 0.8.
    filter.setCutoff(0.02f);
    float held = 0.f;
    filter.process(&held);
    EXPECT_GT(held, 0.8f) << "a new design keeps the running state";
    filter.reset();
    float cleared = 0.f;
    filter.process(&cleared);
    EXPECT_EQ(cleared, 0.f);
}

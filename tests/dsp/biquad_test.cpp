// CBiQuad: pass-through, gains, K-weighting coefficients, design responses, kept state.
#include "biquad.h"
#include "sinefit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Exposes the running coefficients and the state for inspection.
class InspectableBiQuad : public CBiQuad
{
public:
    // Reads the running coefficients in the order b0, b1, b2, a0, a1, a2, and the two state
    // values.
    std::vector<float> running() const { return {fb0, fb1, fb2, fa0, fa1, fa2}; }
    std::vector<float> state() const { return {s1, s2}; }
};

double toDb(double power)
{
    return 10.0 * std::log10(power);
}

// Gain in dB of a sine at normalised frequency f through the filter, measured after the
// filter has settled, as a listener would measure it, over a whole number of periods.
double measuredGainDb(CBiQuad& filter, double f)
{
    const int settle = 20000;
    // The measured span is a whole number of periods: ceil(40000 f) periods of 1/f samples, so f =
    // 0.1 gives 4000 periods in 40000 samples.
    const int measure = static_cast<int>(std::round(std::ceil(40000.0 * f) / f));
    double in = 0.0, out = 0.0;
    for (int i = 0; i < settle + measure; i++)
    {
        float x = static_cast<float>(std::sin(2.0 * kTestPi * f * i));
        float y = x;
        filter.process(&y);
        if (i >= settle)
        {
            in += double(x) * x;
            out += double(y) * y;
        }
    }
    // Power ratio over the measured span only, after 20000 settling samples.
    return toDb(out / in);
}

std::vector<float> run(CBiQuad& filter, const std::vector<float>& input)
{
    std::vector<float> output = input;
    for (float& x : output)
        filter.process(&x);
    return output;
}

std::vector<float> noise(int n)
{
    std::vector<float> v(n);
    uint32_t s = 1;
    for (float& x : v)
    {
        // A 32-bit linear congruential generator with seed 1 gives the same noise each run. The
        // top 24 bits, divided by 2^23 and shifted down by 1, lie in [-1, 1).
        s = s * 1664525u + 1013904223u;
        x = static_cast<float>(s >> 8) / 8388608.f - 1.f;
    }
    return v;
}
} // namespace

TEST(BiQuad, NewFilterPassesAndFlatGainsScaleOrInvert)
{
    std::vector<float> input = noise(64);
    CBiQuad fresh;
    EXPECT_EQ(run(fresh, input), input);

    struct Case
    {
        float gainDb;
        bool invert;
        float factor;
    } cases[] = {{6.f, false, 1.9952623f}, {0.f, true, -1.f}, {-6.f, true, -0.50118723f}};
    for (const Case& c : cases)
    {
        CBiQuad filter;
        filter.setGain(c.gainDb, c.invert);
        float x = 0.5f;
        filter.process(&x);
        EXPECT_FLOAT_EQ(x, 0.5f * c.factor) << c.gainDb << " dB, invert " << c.invert;
    }
}

TEST(BiQuad, KWeightingCoefficientsAt48kHz)
{
    InspectableBiQuad shelf, highPass;
    shelf.setKWeightingShelf(48000.f);
    highPass.setKWeightingHighPass(48000.f);
    // a0 is 1 in both sets, and the high-pass numerator 1, -2, 1 is a double zero at DC.
    const float shelfExpected[] = {1.535172f, -2.691703f, 1.198353f, 1.f, -1.690633f, 0.732455f};
    const float highPassExpected[] = {1.f, -2.f, 1.f, 1.f, -1.990076f, 0.990101f};
    for (int i = 0; i < 6; i++)
    {
        EXPECT_NEAR(shelf.running()[i], shelfExpected[i], 5e-7) << "shelf coefficient " << i;
        EXPECT_NEAR(highPass.running()[i], highPassExpected[i], 5e-7) << "high-pass " << i;
    }
}

TEST(BiQuad, KWeightingRateIsClampedToTheSupportedRange)
{
    struct Case
    {
        float asked, designed;
    } cases[] = {{8000.f, 22050.f}, {500000.f, 192000.f}, {std::nanf(""), 22050.f}};
    for (const Case& c : cases)
    {
        InspectableBiQuad asked, designed;
        asked.setKWeightingShelf(c.asked);
        designed.setKWeightingShelf(c.designed);
        EXPECT_EQ(asked.running(), designed.running()) << "shelf at " << c.asked;
        asked.setKWeightingHighPass(c.asked);
        designed.setKWeightingHighPass(c.designed);
        EXPECT_EQ(asked.running(), designed.running()) << "high-pass at " << c.asked;
    }
}

TEST(BiQuad, FrequencyAboveNyquistDesignsForNyquist)
{
    InspectableBiQuad above, nyquist;
    // 0.7 designs as 0.5, the Nyquist frequency, and -0.2 as 0, with identical coefficients.
    above.setLowPass(0.7f, 0.7f, 0.f, false);
    nyquist.setLowPass(0.5f, 0.7f, 0.f, false);
    EXPECT_EQ(above.running(), nyquist.running());
    above.setHighPass(-0.2f, 0.7f, 0.f, false);
    nyquist.setHighPass(0.f, 0.7f, 0.f, false);
    EXPECT_EQ(above.running(), nyquist.running());
}

// Each design's defining gains, read from the power response and measured on a sine.
TEST(BiQuad, DesignsHaveTheirGainsAtTheirDefiningFrequencies)
{
    // A Q of 1/√2 puts the low-pass and high-pass cutoffs at half power, -3.0103 dB. The K
    // high-pass value -6.0206 dB is a quarter of the power.
    constexpr float kQ = 0.70710677f;
    struct Case
    {
        const char* name;
        float f;
        double expectedDb;
        std::function<void(CBiQuad&)> design;
    } cases[] = {
        {"low-pass at DC", 0.f, 0.0,
         [](CBiQuad& b) { b.setLowPass(0.1f, kQ, 0.f, false); }},
        {"low-pass at cut-off", 0.1f, -3.0103,
         [](CBiQuad& b) { b.setLowPass(0.1f, kQ, 0.f, false); }},
        {"low-pass with gain", 0.01f, 6.0,
         [](CBiQuad& b) { b.setLowPass(0.1f, kQ, 6.f, false); }},
        {"high-pass at cut-off", 0.05f, -3.0103,
         [](CBiQuad& b) { b.setHighPass(0.05f, kQ, 0.f, false); }},
        {"high-pass passband", 0.3f, 0.0,
         [](CBiQuad& b) { b.setHighPass(0.01f, kQ, 0.f, true); }},
        {"peaking centre", 0.05f, 9.0,
         [](CBiQuad& b) { b.setPeaking(0.05f, 9.f, 2.f, 0.f, false); }},
        {"peaking cut", 0.2f, -15.0,
         [](CBiQuad& b) { b.setPeaking(0.2f, -12.f, 1.f, -3.f, false); }},
        {"low shelf floor", 0.001f, -8.0,
         [](CBiQuad& b) { b.setLowShelf(0.05f, -8.f, kQ, 0.f, false); }},
        {"low shelf top", 0.4f, 0.0,
         [](CBiQuad& b) { b.setLowShelf(0.01f, -8.f, kQ, 0.f, false); }},
        {"high shelf top", 0.4f, 5.0,
         [](CBiQuad& b) { b.setHighShelf(0.01f, 5.f, kQ, 0.f, false); }},
        {"high shelf floor", 0.001f, 0.0,
         [](CBiQuad& b) { b.setHighShelf(0.2f, 5.f, kQ, 0.f, false); }},
        {"all-pass", 0.13f, 0.0,
         [](CBiQuad& b) { b.setAllPass(0.1f, 0.5f, 0.f, true); }},
        {"matched peak", 0.3f, 12.0,
         [](CBiQuad& b) { b.setPeakingMatched(0.3f, 12.f, 2.f, 0.f, false); }},
        {"K shelf at 48 kHz, 10 kHz", 10000.f / 48000.f, 4.0,
         [](CBiQuad& b) { b.setKWeightingShelf(48000.f); }},
        {"K high-pass at 48 kHz, 38 Hz", 38.f / 48000.f, -6.0206,
         [](CBiQuad& b) { b.setKWeightingHighPass(48000.f); }},
    };
    // Where a design takes a flat gain in dB it adds to the shape. So the -12 dB peaking cut with
    // -3 dB reads -15 dB, and the low-pass with 6 dB reads 6 dB in its passband.
    for (const Case& c : cases)
    {
        CBiQuad filter;
        c.design(filter);
        EXPECT_NEAR(toDb(filter.getPowerResponse(c.f)), c.expectedDb, 0.05) << c.name;
        // At f = 0 the sine input is all zeros, so only the power response is checked there.
        if (c.f > 0.f)
        {
            EXPECT_NEAR(measuredGainDb(filter, c.f), c.expectedDb, 0.05) << c.name << ", measured";
        }
    }
}

TEST(BiQuad, PowerResponseAtDcOfPassFilters)
{
    CBiQuad lowPass, highPass;
    lowPass.setLowPass(0.1f, 0.7f, 0.f, false);
    highPass.setHighPass(0.1f, 0.7f, 0.f, false);
    EXPECT_FLOAT_EQ(lowPass.getPowerResponse(0.f), 1.f);
    EXPECT_FLOAT_EQ(highPass.getPowerResponse(0.f), 0.f);
}

TEST(BiQuad, MatchedPeakingFollowsThePrototypeAtNyquist)
{
    CBiQuad matched, cookbook;
    matched.setPeakingMatched(0.3f, 12.f, 2.f, 0.f, false);
    cookbook.setPeaking(0.3f, 12.f, 2.f, 0.f, false);
    // The bilinear peaking design returns to 0 dB at Nyquist, while the matched design keeps more
    // than 1 dB there. Both keep 0 dB at DC.
    EXPECT_NEAR(toDb(cookbook.getPowerResponse(0.5f)), 0.0, 1e-3) << "bilinear pins Nyquist";
    EXPECT_GT(toDb(matched.getPowerResponse(0.5f)), 1.0) << "the prototype's skirt is kept";
    EXPECT_NEAR(toDb(matched.getPowerResponse(0.f)), 0.0, 1e-3);
}

TEST(BiQuad, MatchedPeakingOfZeroDbIsTheAlmostFlatTenThousandthDb)
{
    InspectableBiQuad zero, tiny;
    zero.setPeakingMatched(0.1f, 0.f, 1.f, 0.f, false);
    tiny.setPeakingMatched(0.1f, 0.0001f, 1.f, 0.f, false);
    // A requested 0 dB gives exactly the coefficients of 0.0001 dB, so the response is within 2e-4
    // dB of flat rather than exactly flat.
    EXPECT_EQ(zero.running(), tiny.running());
    for (float f : {0.f, 0.05f, 0.1f, 0.3f, 0.5f})
        EXPECT_NEAR(toDb(zero.getPowerResponse(f)), 0.0, 2e-4) << "at " << f;
}

TEST(BiQuad, RedesigningKeepsTheStateAndResetClearsIt)
{
    std::vector<float> input = noise(200);
    InspectableBiQuad redesigned, steady;
    redesigned.setLowPass(0.1f, 0.7f, 0.f, false);
    steady.setLowPass(0.1f, 0.7f, 0.f, false);
    std::vector<float> first(input.begin(), input.begin() + 100);
    std::vector<float> second(input.begin() + 100, input.end());
    run(redesigned, first);
    run(steady, first);
    std::vector<float> before = redesigned.state();
    // Redesigning with the same parameters leaves s1 and s2 unchanged, so the second half of the
    // noise gives the same output as a filter that was never redesigned.
    redesigned.setLowPass(0.1f, 0.7f, 0.f, false);
    EXPECT_EQ(redesigned.state(), before);
    EXPECT_EQ(run(redesigned, second), run(steady, second));

    redesigned.reset();
    EXPECT_EQ(redesigned.state(), std::vector<float>({0.f, 0.f}));
}

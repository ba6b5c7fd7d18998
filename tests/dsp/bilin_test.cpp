// CBiLin: first-order shelves measured at DC, Nyquist and across the corner; polarity.
#include "bilin.h"

#include "sinefit.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Resets, runs 20000 samples of a sine of amplitude 0.25 at f and returns the fitted gain in dB.
double settledGainDb(CBiLin& filter, double f)
{
    filter.reset();
    std::vector<float> y = makeSine(f, 0.25, 20000);
    for (float& s : y)
        filter.process(&s);
    return amplitudeToDb(sineAmplitude(y, f, 10000) / 0.25);
}

// DC and Nyquist gains from a settled constant and a settled alternating signal.
double dcGainDb(CBiLin& filter)
{
    filter.reset();
    float y = 0.f;
    for (int i = 0; i < 20000; i++)
    {
        // Every sample is 0.25, so after 20000 samples the output over 0.25 is the DC gain.
        y = 0.25f;
        filter.process(&y);
    }
    return amplitudeToDb(y / 0.25);
}

double nyquistGainDb(CBiLin& filter)
{
    filter.reset();
    float y = 0.f;
    for (int i = 0; i < 20000; i++)
    {
        // Alternating ±0.25 is a sine at the Nyquist frequency, and the magnitude of the last
        // output over 0.25 is the gain there.
        y = (i % 2) ? -0.25f : 0.25f;
        filter.process(&y);
    }
    return amplitudeToDb(std::fabs(y) / 0.25);
}

const std::vector<float> kNoise = {0.3f, -0.7f, 0.25f, 0.9f, -0.1f, 0.f, -0.55f, 0.8f, 0.05f};
} // namespace

TEST(BiLin, FlatShelvesPassThrough)
{
    for (int high = 0; high < 2; high++)
    {
        CBiLin filter;
        // A shelf gain and end gain of 0 dB must leave each sample within 1e-6 of its input.
        if (high)
            filter.setHighShelf(0.02f, 0.f, 0.f, false);
        else
            filter.setLowShelf(0.02f, 0.f, 0.f, false);
        for (float x : kNoise)
        {
            float y = x;
            filter.process(&y);
            EXPECT_NEAR(y, x, 1e-6f) << (high ? "high" : "low");
        }
    }
}

TEST(BiLin, ShelvesLiftTheirRegionAndKeepTheFixedEnd)
{
    const float corner = 1000.f / 48000.f;
    CBiLin low, high;
    // Shelf gain 6 dB on top of g = -3 dB. The low shelf gives -3 + 6 = +3 dB at DC and -3 dB at
    // Nyquist, the high shelf the reverse, each about 0 dB at the corner.
    low.setLowShelf(corner, 6.f, -3.f, false);
    high.setHighShelf(corner, 6.f, -3.f, false);

    EXPECT_NEAR(nyquistGainDb(low), -3.0, 1e-3) << "the low shelf keeps g at Nyquist";
    EXPECT_NEAR(dcGainDb(low), 3.0, 0.1);
    EXPECT_NEAR(settledGainDb(low, corner), 0.0, 0.1) << "half way at the corner";
    EXPECT_NEAR(settledGainDb(low, 0.2), -3.0, 0.1);

    EXPECT_NEAR(dcGainDb(high), -3.0, 1e-3) << "the high shelf keeps g at DC";
    // The high shelf's Nyquist gain gets 0.15 dB of tolerance against 0.1 dB elsewhere.
    EXPECT_NEAR(nyquistGainDb(high), 3.0, 0.15);
    EXPECT_NEAR(settledGainDb(high, corner), 0.0, 0.1);
    EXPECT_NEAR(settledGainDb(high, 10.0 / 48000.0), -3.0, 0.1);
}

TEST(BiLin, InvertNegatesTheOutput)
{
    CBiLin plain, inverted;
    plain.setHighShelf(0.05f, -4.f, 2.f, false);
    inverted.setHighShelf(0.05f, -4.f, 2.f, true);
    for (float x : kNoise)
    {
        float a = x, b = x;
        plain.process(&a);
        inverted.process(&b);
        // Inverting must negate each output exactly, with the same magnitude bit for bit.
        EXPECT_EQ(b, -a);
    }
}

TEST(BiLin, RedesignKeepsTheState)
{
    CBiLin filter;
    filter.setLowShelf(0.01f, 12.f, 0.f, false);
    float y = 1.f;
    filter.process(&y);
    filter.setLowShelf(0.01f, 0.f, 0.f, false);
    float next = 0.f;
    // One impulse through a 12 dB shelf leaves state behind. After switching to 0 dB, a zero input
    // still gives a nonzero output from that state.
    filter.process(&next);
    EXPECT_NE(next, 0.f) << "the state of the old design is carried into the new one";
    filter.reset();
    float cleared = 0.f;
    filter.process(&cleared);
    EXPECT_EQ(cleared, 0.f);
}

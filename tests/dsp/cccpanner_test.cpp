// CCCPanner: pan-law and crosstalk gains, clamps, designs per rate, elevation peaks.
#include "cccpanner.h"

#include "blocknoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Only used to build test sines, so double precision keeps the phase exact over a second of
// samples.
const double kPi = 3.14159265358979323846;

// Shows the stored settings and the members, which have no getters of their own.
class PannerProbe : public CCCPanner
{
public:
    float storedAzimuth() const { return azimuth; }
    float storedElevation() const { return elevation; }
    float storedRate() const { return sampleRate; }
    // Lengths in samples of the two delay lines, read back so the per-rate design can be checked
    // against fixed counts.
    int32_t crossDelaySamples() { return crossDelay.getDelay(); }
    int32_t shadowDelaySamples() { return directShadowDelay.getDelay(); }
    // Returned by reference so measuredGainDb drives the panner's own filter, which leaves that
    // filter's state changed for any later process call.
    CBiQuad& peakFilter() { return elevationPeak; }
    CBiQuad& shelfFilter() { return elevationShelf; }
};

struct Pair
{
    float left, right;
};

// DC through the panner long enough for the azimuth smoother and the filters to settle.
Pair settledDc(CCCPanner& panner, float azimuth)
{
    // The panner is not reset, so whatever smoothed azimuth and filter state it already holds
    // carries into this run.
    panner.setAzimuth(azimuth);
    Pair out{};
    // 44100 samples is one second at 44100 Hz; only the last output pair survives, because every
    // call overwrites out.
    for (int n = 0; n < 44100; n++)
    {
        float x = 1.f;
        panner.process(&x, &out.left, &out.right);
    }
    return out;
}

// Gain in dB of a filter at frequency f (Hz) at rate fs, from a settled sine's RMS.
double measuredGainDb(CBiQuad& filter, double f, double fs)
{
    // Clearing first makes each measurement independent of what the filter processed before.
    filter.reset();
    double in = 0, out = 0;
    // A tenth of a second is run but not summed so the start-up transient stays out of the RMS: at
    // 44100 Hz that is 4410 skipped and 44100 measured samples.
    const int settle = int(fs / 10), length = int(fs);
    for (int n = 0; n < settle + length; n++)
    {
        float x = float(std::sin(2 * kPi * f * n / fs));
        float y = x;
        filter.process(&y);
        if (n >= settle)
        {
            in += double(x) * x;
            out += double(y) * y;
        }
    }
    // Both sums cover the same count, so their ratio is the ratio of mean squares; 10 log10 of a
    // power ratio of about 2.43 gives 3.85 dB.
    return 10 * std::log10(out / in);
}

// The direct signal's DC gain at full crosstalk weight: the +5 dB bass shelf.
const double kBass = std::pow(10.0, 5.0 / 20);
// About 0.794 as a linear gain.
const double kCrossGain = std::pow(10.0, -2.0 / 20);  // crosstalk shelf, below 2700 Hz
// About 0.750 as a linear gain.
const double kShadowGain = std::pow(10.0, -2.5 / 20); // shadow shelves, below 2000 Hz
} // namespace

TEST(CCCPanner, GainsAcrossTheAzimuths)
{
    // Negative azimuths favour the left output; at ±60 the expected values work out to about 1.778
    // * (1 - 0.794 * 0.750) = 0.719 on the near side and 1.778 * (0.794 - 0.750) = 0.079 on the
    // far side.
    const struct
    {
        float azimuth;
        double left, right;
    } cases[] = {
        {0.f, 0.75, 0.75}, // the parabolic law gives 0.75 at pi/4, not 0.7071
        {-15.f, 0.9375, 0.4375},
        {15.f, 0.4375, 0.9375},
        {-30.f, 1.0, 0.0},
        {30.f, 0.0, 1.0},
        {-60.f, kBass * (1 - kCrossGain * kShadowGain), kBass * (kCrossGain - kShadowGain)},
        {60.f, kBass * (kCrossGain - kShadowGain), kBass * (1 - kCrossGain * kShadowGain)},
    };
    for (const auto& c : cases)
    {
        // A new panner per case, so every run starts its smoother from the same state.
        CCCPanner panner;
        Pair out = settledDc(panner, c.azimuth);
        EXPECT_NEAR(out.left, c.left, 2e-4) << c.azimuth;
        EXPECT_NEAR(out.right, c.right, 2e-4) << c.azimuth;
    }
}

TEST(CCCPanner, SweepFromTheCentreToHardLeftIsContinuous)
{
    CCCPanner panner;
    // The whole jump from the centre to -60 is requested at once; only the smoother can keep the
    // output from stepping.
    panner.setAzimuth(-60.f);
    float x = 1.f, left = 0.f, right = 0.f;
    // The first output is the baseline the next step is measured from.
    panner.process(&x, &left, &right);
    float worst = 0.f;
    for (int n = 0; n < 20000; n++)
    {
        float l = 0.f, r = 0.f;
        panner.process(&x, &l, &r);
        // Largest change between consecutive samples on either side; staying below 0.01 over 20000
        // samples means the move never jumps.
        worst = std::fmax(worst, std::fmax(std::fabs(l - left), std::fabs(r - right)));
        left = l;
        right = r;
        // process receives the input through a pointer, so this checks it is never written back.
        ASSERT_EQ(x, 1.f); // the input is only read
    }
    EXPECT_LT(worst, 0.01f);
}

TEST(CCCPanner, AnglesAndRatesAreClamped)
{
    PannerProbe panner;
    panner.setAzimuth(75.f);
    EXPECT_EQ(panner.storedAzimuth(), 60.f);
    panner.setAzimuth(-61.f);
    EXPECT_EQ(panner.storedAzimuth(), -60.f);
    panner.setElevation(-90.f);
    EXPECT_EQ(panner.storedElevation(), -60.f);
    panner.setAzimuth(std::nanf(""));
    // The stored azimuth was already -60 from the call above, so this shows a NaN leaves -60 in
    // place rather than storing NaN.
    EXPECT_EQ(panner.storedAzimuth(), -60.f);

    // Rates are held between 22050 and 192000 and the delay lengths are recomputed from the held
    // rate, not the requested one.
    panner.setSampleRate(10000.f);
    EXPECT_EQ(panner.storedRate(), 22050.f);
    EXPECT_EQ(panner.crossDelaySamples(), 13);
    EXPECT_EQ(panner.shadowDelaySamples(), 5);
    panner.setSampleRate(400000.f);
    EXPECT_EQ(panner.storedRate(), 192000.f);
    EXPECT_EQ(panner.crossDelaySamples(), 120);
    EXPECT_EQ(panner.shadowDelaySamples(), 47);
}

TEST(CCCPanner, DelaysFollowTheRate)
{
    const struct
    {
        float rate;
        int32_t cross, shadow;
    } cases[] = {{44100.f, 27, 10}, {48000.f, 30, 11}, {96000.f, 60, 23}, {192000.f, 120, 47}};
    for (const auto& c : cases)
    {
        PannerProbe panner;
        panner.setSampleRate(c.rate);
        EXPECT_EQ(panner.crossDelaySamples(), c.cross) << c.rate;
        EXPECT_EQ(panner.shadowDelaySamples(), c.shadow) << c.rate;
    }
}

// Hosts set the sample rate after restoring the parameters: the elevation must sound the
// same whichever of the two calls came last.
TEST(CCCPanner, ElevationDesignIsTheSameWhicheverCallCameLast)
{
    PannerProbe panner;
    // A new panner's peak filter is flat at 7200 Hz before any elevation is set.
    EXPECT_NEAR(measuredGainDb(panner.peakFilter(), 7200, 44100), 0.0, 1e-3);
    panner.setElevation(55.f);
    const double retuned = measuredGainDb(panner.peakFilter(), 7200, 44100);
    // Changing the rate after the elevation must redesign the filter from the stored elevation,
    // giving the same 3.85 dB at the new rate.
    panner.setSampleRate(48000.f);
    const double redesigned = measuredGainDb(panner.peakFilter(), 7200, 48000);
    // Logs the two gains into the test report for inspection.
    RecordProperty("peak_after_setElevation_db", std::to_string(retuned));
    RecordProperty("peak_after_setSampleRate_db", std::to_string(redesigned));
    EXPECT_NEAR(retuned, 3.85, 0.01);
    EXPECT_NEAR(redesigned, 3.85, 0.01);

    for (float elevation : {55.f, -40.f, 0.f})
    {
        // The two panners reach the same settings in opposite orders; exact equality of the
        // measured gains means identical filter designs, since the test signal is deterministic.
        PannerProbe elevationLast, rateLast;
        elevationLast.setSampleRate(48000.f);
        elevationLast.setElevation(elevation);
        rateLast.setElevation(elevation);
        rateLast.setSampleRate(48000.f);
        for (double f : {1300.0, 5500.0, 7200.0, 12000.0})
        {
            EXPECT_EQ(measuredGainDb(elevationLast.peakFilter(), f, 48000),
                      measuredGainDb(rateLast.peakFilter(), f, 48000))
                << elevation << " deg, " << f << " Hz";
            EXPECT_EQ(measuredGainDb(elevationLast.shelfFilter(), f, 48000),
                      measuredGainDb(rateLast.shelfFilter(), f, 48000))
                << elevation << " deg, " << f << " Hz";
        }
    }
}

TEST(CCCPanner, ZeroElevationOnANewPannerIsFlat)
{
    PannerProbe panner;
    panner.setElevation(0.f);
    for (double f : {1300.0, 5500.0, 7200.0, 12000.0})
        EXPECT_NEAR(measuredGainDb(panner.peakFilter(), f, 44100), 0.0, 1e-3) << f;
    // The one-second DC run lets the filters settle again after measuredGainDb left them holding
    // the sine's state.
    Pair out = settledDc(panner, 0.f);
    EXPECT_NEAR(out.left, 0.75, 2e-4);
}

TEST(CCCPanner, ARepeatedRateNeitherClearsNorRedesigns)
{
    CCCPanner once, twice;
    once.setSampleRate(48000.f);
    twice.setSampleRate(48000.f);
    once.setAzimuth(-45.f);
    twice.setAzimuth(-45.f);
    std::vector<float> a, b;
    for (int n = 0; n < 3000; n++)
    {
        // Only this panner gets the repeated rate; if it cleared the delays or redesigned the
        // filters, its output would part from the other's from sample 1500 on.
        if (n == 1500)
            twice.setSampleRate(48000.f);
        float x = float(std::sin(0.05 * n)), l = 0.f, r = 0.f;
        // The noise state is saved before the first panner and restored before the second, so both
        // draw identical noise and only a real difference can break the exact comparison.
        const uint32_t noise = BlockNoise::state().load();
        once.process(&x, &l, &r);
        a.push_back(l);
        BlockNoise::state().store(noise); // both draw the same noise
        twice.process(&x, &l, &r);
        b.push_back(l);
    }
    EXPECT_EQ(a, b);
}

TEST(CCCPanner, ResetRestartsTheSmoothedAzimuthFromTheCentre)
{
    CCCPanner panner;
    // Settled hard left first, so a reset that missed the smoothed azimuth would show far from
    // 0.75.
    settledDc(panner, -60.f);
    panner.reset();
    float x = 1.f, left = 0.f, right = 0.f;
    panner.process(&x, &left, &right);
    // Centre branch at practically 0 degrees.
    EXPECT_NEAR(left, 0.75f, 1e-3f);
    EXPECT_NEAR(right, 0.75f, 1e-3f);
}

// CFerravel: summed panners, the decorrelated side signal, switching and ignored sources.
#include "ferravel.h"

#include "blocknoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The block length for every test here, long enough for the smoothed values to settle.
constexpr int kFrames = 4096;

// Shows the decorrelator's plain delay.
class FerravelProbe : public CFerravel
{
public:
    FerravelProbe() : CFerravel(2, 2) {}
    // Reads the delay, in samples, that the processor's decorrelator member uses.
    int32_t decorrelatorDelay() { return decorrelator.getDelay(); }
};

// Two sines of different amplitude, frequency and phase, so a mixed-up channel shows in the
// outputs. The output buffers are separate from the inputs.
struct Signals
{
    std::vector<float> in0, in1, out0, out1;

    Signals() : in0(kFrames), in1(kFrames), out0(kFrames), out1(kFrames)
    {
        for (int i = 0; i < kFrames; i++)
        {
            in0[i] = 0.5f * float(std::sin(0.031 * i));
            in1[i] = 0.4f * float(std::sin(0.173 * i + 1.0));
        }
    }

    // Runs the whole block in one call; the processor's state carries over between calls.
    void process(CFerravel& ferravel)
    {
        float* inputs[] = {in0.data(), in1.data()};
        float* outputs[] = {out0.data(), out1.data()};
        ferravel.processReplacing(inputs, outputs, kFrames);
    }
};

// A block through the processor with the sources at the given azimuths, and the same
// sources through panners of their own that draw the same noise as the processor's did.
struct PannedRun
{
    Signals s;
    std::vector<float> left, right;
};

// The processor is fresh in each test, and the two reference panners are fresh too, so both start
// from the same state.
PannedRun processAndPan(CFerravel& ferravel, float azimuth0, float azimuth1)
{
    PannedRun run;
    ferravel.setAzimuth(azimuth0, 0);
    ferravel.setAzimuth(azimuth1, 1);
    // The block noise state is shared, so it is saved before processing and restored afterwards.
    // That way the reference panners draw the same noise values the processor drew, and the
    // comparisons can be tight.
    const uint32_t noise = BlockNoise::state().load();
    run.s.process(ferravel);

    BlockNoise::state().store(noise);
    CCCPanner panners[2];
    panners[0].setAzimuth(azimuth0);
    panners[1].setAzimuth(azimuth1);
    run.left.assign(kFrames, 0.f);
    run.right.assign(kFrames, 0.f);
    // Each input goes through its own panner, and the results are summed, frame by frame, into the
    // reference left and right channels.
    for (int i = 0; i < kFrames; i++)
    {
        float x[] = {run.s.in0[i], run.s.in1[i]};
        for (int c = 0; c < 2; c++)
        {
            float l = 0.f, r = 0.f;
            panners[c].process(&x[c], &l, &r);
            run.left[i] += l;
            run.right[i] += r;
        }
    }
    return run;
}
} // namespace

// With zero width the outputs carry no side signal, so each output must match the sum of the
// panners within 1e-7.
TEST(Ferravel, OutputsAreTheSumsOfThePanners)
{
    CFerravel ferravel(2, 2);
    ferravel.setElevation(0.f, 0);
    ferravel.setElevation(0.f, 1);
    PannedRun run = processAndPan(ferravel, -30.f, 30.f);
    for (int i = 0; i < kFrames; i++)
    {
        // Only the guard's noise, decorrelated, rides on the side signal.
        ASSERT_NEAR(run.s.out0[i], run.left[i], 1e-7f) << i;
        ASSERT_NEAR(run.s.out1[i], run.right[i], 1e-7f) << i;
    }
}

TEST(Ferravel, WidthAddsADecorrelatedSideThatCancelsInTheMonoSum)
{
    CFerravel ferravel(2, 2);
    ferravel.setWidth(1.f, 0);
    PannedRun run = processAndPan(ferravel, -20.f, 10.f);
    const Signals& s = run.s;
    const std::vector<float>& left = run.left;
    const std::vector<float>& right = run.right;

    CDecorrelator side(192000, 65536, 3);
    // The same delay that DecorrelatorDelayFollowsTheRate expects at 44100 Hz, with the length and
    // coefficient the processor's decorrelator must use.
    side.setDelay(529);
    side.setTotalLength(352);
    side.setCoefficient(0.6f);
    double sideEnergy = 0;
    for (int i = 0; i < kFrames; i++)
    {
        float expected = s.in0[i] * 0.5f;
        side.process(&expected);
        ASSERT_NEAR(s.out0[i] - left[i], expected, 1e-6f) << i;
        ASSERT_NEAR(s.out1[i] - right[i], -expected, 1e-6f) << i;
        ASSERT_NEAR(s.out0[i] + s.out1[i], left[i] + right[i], 1e-6f) << i;
        sideEnergy += double(expected) * expected;
    }
    EXPECT_GT(sideEnergy, 100.0); // the side signal is really there
}

// With both sources off and full width, the outputs must be exact negatives of each other, so
// whatever is left rides on the side signal. That remainder must be nonzero but below 2e-8.
TEST(Ferravel, InactiveSourcesLeaveOnlyTheGuardNoise)
{
    CFerravel ferravel(2, 2);
    ferravel.setWidth(1.f, 0);
    ferravel.setActive(false, 0);
    ferravel.setActive(false, 1);
    Signals s;
    s.process(ferravel);
    float largest = 0.f;
    for (int i = 0; i < kFrames; i++)
    {
        ASSERT_EQ(s.out0[i], -s.out1[i]) << i;
        largest = std::fmax(largest, std::fabs(s.out0[i]));
    }
    EXPECT_LT(largest, 2e-8f);
    EXPECT_GT(largest, 0.f);
}

// Source 0 takes a constant 1 at -60 degrees, and source 1 is off. After a full block the smoothed
// azimuth has reached hard left, so the right output is near 0.
TEST(Ferravel, SwitchingASourceClearsItsPannerOnlyWhenItChanges)
{
    CFerravel ferravel(2, 2);
    ferravel.setActive(false, 1);
    ferravel.setAzimuth(-60.f, 0);
    std::vector<float> dc(kFrames, 1.f), zero(kFrames, 0.f), l(kFrames), r(kFrames);
    float* inputs[] = {dc.data(), zero.data()};
    float* outputs[] = {l.data(), r.data()};
    ferravel.processReplacing(inputs, outputs, kFrames);
    const float hardLeftRight = r.back();
    EXPECT_LT(std::fabs(hardLeftRight), 0.1f);

    ferravel.setActive(true, 0); // already on: nothing is cleared
    // Only one frame is processed, so only element 0 of each output buffer is rewritten.
    ferravel.processReplacing(inputs, outputs, 1);
    EXPECT_NEAR(r[0], hardLeftRight, 1e-4f);

    ferravel.setActive(false, 0);
    ferravel.processReplacing(inputs, outputs, 1);
    EXPECT_LT(std::fabs(l[0]), 1e-7f);
    // Switching on after being off restarts the panner from the centre, where a constant 1 gives
    // 0.75 on both outputs.
    ferravel.setActive(true, 0); // cleared: the smoothed azimuth starts from the centre
    ferravel.processReplacing(inputs, outputs, 1);
    EXPECT_NEAR(l[0], 0.75f, 1e-3f);
    EXPECT_NEAR(r[0], 0.75f, 1e-3f);
}

// Indices 2 and -1 lie outside the two inputs, so every setter called with them must leave the
// output the same as an untouched processor's. The noise state is not restored between the two
// runs, so the 1e-6 tolerance has to take in the guard noise, which the inactive-source test
// bounds by 2e-8.
TEST(Ferravel, SourcesOutsideTheInputsAreIgnored)
{
    CFerravel touched(2, 2), untouched(2, 2);
    for (int8_t source : {int8_t(2), int8_t(-1)})
    {
        touched.setWidth(0.5f, source);
        touched.setAzimuth(10.f, source);
        touched.setElevation(40.f, source);
        touched.setActive(false, source);
    }
    Signals a, b;
    a.process(touched);
    b.process(untouched);
    for (int i = 0; i < kFrames; i++)
        ASSERT_NEAR(a.out0[i], b.out0[i], 1e-6f) << i;
}

TEST(Ferravel, InPlaceEqualsSeparateBuffers)
{
    CFerravel separate(2, 2), inPlace(2, 2);
    for (CFerravel* f : {&separate, &inPlace})
    {
        f->setWidth(0.8f, 0);
        f->setWidth(0.3f, 1);
        f->setAzimuth(-45.f, 0);
        f->setElevation(20.f, 1);
    }
    Signals a, b;
    // The noise state is restored before the second run, so both processors draw the same noise
    // values.
    const uint32_t noise = BlockNoise::state().load();
    a.process(separate);
    BlockNoise::state().store(noise);
    // The output buffers are preloaded with the inputs, and the same arrays are then passed as
    // both inputs and outputs, so the plug-in reads each sample from the buffer it is writing.
    b.out0 = b.in0;
    b.out1 = b.in1;
    float* channels[] = {b.out0.data(), b.out1.data()};
    inPlace.processReplacing(channels, channels, kFrames);
    for (int i = 0; i < kFrames; i++)
    {
        ASSERT_NEAR(b.out0[i], a.out0[i], 1e-6f) << i;
        ASSERT_NEAR(b.out1[i], a.out1[i], 1e-6f) << i;
    }
}

TEST(Ferravel, DecorrelatorDelayFollowsTheRate)
{
    const struct
    {
        float rate;
        int32_t delay;
    } cases[] = {{44100.f, 529}, {48000.f, 576}, {96000.f, 1152}, {192000.f, 2304}};
    for (const auto& c : cases)
    {
        FerravelProbe ferravel;
        ferravel.setSampleRate(c.rate);
        EXPECT_EQ(ferravel.decorrelatorDelay(), c.delay) << c.rate;
    }
}

// A NaN or infinity from upstream is placed as silence: the panners and the decorrelator go
// on as for the same signal with 0 in its place, where their state used to stay NaN (and
// the outputs with it) until the next reset.
TEST(Ferravel, NonFiniteSamplesArePlacedAsSilence)
{
    CFerravel poisoned(2, 2), clean(2, 2);
    for (CFerravel* ferravel : {&poisoned, &clean})
    {
        ferravel->setWidth(1.f, 0);
        ferravel->setAzimuth(-50.f, 0);
    }
    Signals bad, good;
    bad.in0[100] = std::numeric_limits<float>::quiet_NaN();
    bad.in1[101] = std::numeric_limits<float>::infinity();
    bad.in0[102] = -std::numeric_limits<float>::infinity();
    // The chained assignment zeroes the three samples that the poisoned run damages, which is the
    // silence those samples must be treated as.
    good.in0[100] = good.in1[101] = good.in0[102] = 0.f;
    const uint32_t noise = BlockNoise::state().load();
    bad.process(poisoned);
    BlockNoise::state().store(noise); // both panners draw the same noise
    good.process(clean);
    for (int i = 0; i < kFrames; i++)
    {
        ASSERT_NEAR(bad.out0[i], good.out0[i], 1e-6f) << i;
        ASSERT_NEAR(bad.out1[i], good.out1[i], 1e-6f) << i;
    }
}

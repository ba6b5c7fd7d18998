// CCompressor: static curve, detector timing, meters, behaviour after a reset, limits, channels.
#include "compressor.h"

#include "1lpf.h"

#include "sinefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kRate = 48000.f;
constexpr double kTone = 5000.0 / kRate;
constexpr double kE = 2.718281828459045;

class Probe : public CCompressor
{
public:
    Probe(int8_t inputs = 2, int8_t outputs = 2) : CCompressor(inputs, outputs)
    {
        setSampleRate(kRate);
    }
    // The amount applied under the mode, as the plug-in does when "Amount" follows "Mode".
    Probe& inMode(int8_t m, float amountDb)
    {
        setMode(m);
        setAmount(amountDb);
        return *this;
    }
    using CCompressor::attackTime;
    using CCompressor::average;
    using CCompressor::envelope;
    using CCompressor::gainFor;
    using CCompressor::mode;
    using CCompressor::ratio;
    using CCompressor::releaseTime;
    using CCompressor::sidechainFreq;
};

// A 5 kHz tone in quadrature on the two inputs: the side-chain power a^2 has no ripple, so
// the detectors see a clean level. Each segment holds a level in dBFS for some seconds.
struct Segment
{
    double dbfs;
    double seconds;
};

// The applied gain of every sample, recovered as output over input on the larger channel,
// in dB.
struct Take
{
    std::vector<float> left, right, outLeft, outRight;

    double gainDb(size_t i) const
    {
        bool useLeft = std::fabs(left[i]) > std::fabs(right[i]);
        double in = useLeft ? left[i] : right[i];
        double out = useLeft ? outLeft[i] : outRight[i];
        return amplitudeToDb(out / in);
    }
    double peakDb(size_t from, size_t to) const
    {
        float peak = 0.f;
        for (size_t i = from; i < to; i++)
            peak = std::max(peak, std::max(std::fabs(outLeft[i]), std::fabs(outRight[i])));
        return amplitudeToDb(peak);
    }
};

Take play(CCompressor& c, const std::vector<Segment>& segments)
{
    Take r;
    size_t clock = 0;
    for (const Segment& s : segments)
    {
        double a = std::pow(10.0, s.dbfs / 20.0);
        for (size_t n = size_t(s.seconds * kRate); n > 0; n--, clock++)
        {
            double phase = 2.0 * kTestPi * kTone * double(clock);
            r.left.push_back(float(a * std::sin(phase)));
            r.right.push_back(float(a * std::cos(phase)));
        }
    }
    r.outLeft.resize(r.left.size());
    r.outRight.resize(r.left.size());
    for (size_t start = 0; start < r.left.size(); start += 480)
    {
        int32_t frames = int32_t(std::min<size_t>(480, r.left.size() - start));
        float* inputs[] = {r.left.data() + start, r.right.data() + start};
        float* outputs[] = {r.outLeft.data() + start, r.outRight.data() + start};
        c.processReplacing(inputs, outputs, frames);
    }
    return r;
}

size_t at(double seconds)
{
    return size_t(seconds * kRate);
}

// The side-chain power of a quadrature pair at S dBFS in dB: S, less what the side-chain
// high-pass takes at 5 kHz, c^2 |1 - z^-1|^2 / |1 - c z^-1|^2 with c its pole.
double sidechainPowerDb(double dbfs, float sidechainHz)
{
    double c = onePoleRadius(sidechainHz / kRate), w = 2.0 * kTestPi * kTone;
    double highPass = c * c * 2.0 * (1.0 - std::cos(w)) / (1.0 - 2.0 * c * std::cos(w) + c * c);
    return dbfs + 10.0 * std::log10(highPass);
}

double aboveThresholdDb(double dbfs, float amountDb, float sidechainHz)
{
    return sidechainPowerDb(dbfs, sidechainHz) - (-25.0 - amountDb);
}
} // namespace

// The static curve: L dB above the threshold is reduced by L (1 - 1/ratio) dB, at most by the
// amount, and the make-up gives the amount back. Mode 2 detects 0.7 envelope + 0.2 level,
// 0.9 of the level once settled. Within 0.05 dB: the fast logarithm and exponential.
TEST(Compressor, GainReductionOnSteadySinesFollowsTheCurveInEveryMode)
{
    const float amount = 20.f, ratio = 3.f;
    for (int8_t mode = 0; mode < 4; mode++)
        for (double dbfs : {-70.0, -45.0, -39.0, -30.0, -20.0, -10.0, 0.0})
        {
            Probe c;
            c.inMode(mode, amount);
            Take r = play(c, {{dbfs, 1.5}});
            double above = aboveThresholdDb(dbfs, amount, c.sidechainFreq);
            if (mode == 2)
                above += 10.0 * std::log10(0.9);
            double reduction = std::min(double(amount), std::max(0.0, above) * (1.0 - 1.0 / ratio));
            EXPECT_NEAR(r.gainDb(r.left.size() - 1), amount - reduction, 0.05)
                << "mode " << int(mode) << ", " << dbfs << " dBFS";
        }
}

TEST(Compressor, FullScaleAtAmountTenComesOutAtItsInputLevel)
{
    for (int8_t mode = 0; mode < 4; mode++)
    {
        Probe c;
        c.inMode(mode, 10.f);
        std::vector<float> left = makeSine(kTone, 1.0, 48000), right = left;
        float* channels[] = {left.data(), right.data()};
        c.processReplacing(channels, channels, 48000);
        EXPECT_NEAR(sineAmplitude(left, kTone, 24000), 1.0, 0.01) << int(mode);
        EXPECT_NEAR(c.getGain(), 1.f, 0.01f) << "the lowest gain since the start";
    }
}

// The detectors' time constants from steps of 3 dB (well above the threshold, above the
// auto-timing floor and above the lowest gain), with the side-chain smoothing made instant
// so that only the detector is timed. The detector value comes back from the gain as
// gain^(1/slope); the time to 63 % of its change is one time constant.
TEST(Compressor, AttackAndReleaseFromStepResponses)
{
    struct Case
    {
        int8_t mode;
        double attack;
        double release;
    };
    // Mode 0 smooths the gain itself and releases towards unity; modes 1 and 2 follow the
    // level with the attack times e and the release 0.12 s times 1/e; mode 3 has the
    // slower attack it was given with the amount and lets the level fall as fast as the
    // release of mode 1 allows.
    const Case cases[] = {{0, 0.001, 0.12}, {1, 0.001 * kE, 0.12 / kE},
                          {2, 0.001 * kE, 0.12 / kE}, {3, 0.01 * kE, 0.12 / kE}};
    const float amount = 40.f;
    const double slope = (1.0 - 5.0) * 0.5 / 5.0;
    for (const Case& c : cases)
    {
        Probe comp;
        comp.inMode(c.mode, amount);
        comp.setSmoothingTime(1e-8f);
        Take r = play(comp, {{-40.0, 1.0}, {-37.0, 0.5}, {-40.0, 0.5}});
        // The detector's quantity: the gain itself in mode 0, the detected level otherwise.
        auto quantity = [&](size_t i) {
            double g = std::pow(10.0, (r.gainDb(i) - amount) / 20.0);
            return c.mode == 0 ? g : std::pow(g, 1.0 / slope);
        };
        // Modes 2 and 3 mix part of the new level in at once; the envelope carries the rest.
        const double instant = c.mode == 2 ? 0.2 / 0.9 : c.mode == 3 ? 0.1 : 0.0;
        auto timeConstant = [&](size_t step, size_t end, double target, double instantPart) {
            double before = quantity(step - 1), after = target;
            for (size_t i = step; i < end; i++)
            {
                double progress = (quantity(i) - before) / (after - before);
                if ((progress - instantPart) / (1.0 - instantPart) >= 1.0 - std::exp(-1.0))
                    return double(i - step + 1) / kRate;
            }
            return 1.0;
        };
        double quiet = quantity(at(1.0) - 1), loud = quantity(at(1.5) - 1);
        EXPECT_NEAR(timeConstant(at(1.0), at(1.5), loud, instant), c.attack, 0.08 * c.attack)
            << "attack, mode " << int(c.mode);
        if (c.mode == 0 || c.mode == 3)
        {
            // Mode 0 releases towards unity, mode 3 towards 0 (held by the new level only when
            // it gets there): the distance falls by e per release time.
            const double towards = c.mode == 0 ? 1.0 : 0.0;
            const size_t n = 96;
            double q0 = quantity(at(1.5) - 1), q1 = quantity(at(1.5) + n - 1);
            double tau = double(n) / kRate / std::log((q0 - towards) / (q1 - towards));
            EXPECT_NEAR(tau, c.release, 0.03 * c.release) << "release, mode " << int(c.mode);
        }
        else
        {
            EXPECT_NEAR(timeConstant(at(1.5), at(2.0), quiet, instant), c.release,
                        0.08 * c.release)
                << "release, mode " << int(c.mode);
        }
    }
}

TEST(Compressor, MetersFollowTheSidechainPowerAndTheLowestGain)
{
    Probe c;
    c.inMode(1, 20.f);
    c.setOutGain(-6.f);
    Take r = play(c, {{-10.0, 1.0}});
    double power = sidechainPowerDb(-10.0, c.sidechainFreq);
    EXPECT_NEAR(10.0 * std::log10(c.getInputLevel()), power, 0.05);
    double lowest = 0.0;
    for (size_t i = 0; i < r.left.size(); i++)
        lowest = std::min(lowest, r.gainDb(i));
    EXPECT_NEAR(amplitudeToDb(c.getGain()), lowest, 0.01);

    // Silence: the level falls with 0.25 s. The auto-timing floor (half the 0.6 s average)
    // holds the gain down for a few seconds, and the meter holds that lowest gain until it
    // has been read; then it rises back to its rest, make-up times output gain (+14 dB).
    play(c, {{-200.0, 8.0}});
    EXPECT_LT(10.0 * std::log10(c.getInputLevel()), power - 30.0);
    EXPECT_NEAR(amplitudeToDb(c.getGain()), lowest, 0.01) << "held until it has been read";
    play(c, {{-200.0, 3.0}});
    EXPECT_NEAR(amplitudeToDb(c.getGain()), 14.0, 0.01);
}

TEST(Compressor, GainMeterRestsAtMakeupTimesOutputGainInEitherOrder)
{
    for (bool outGainFirst : {true, false})
    {
        Probe c;
        if (outGainFirst)
            c.setOutGain(10.f);
        c.setAmount(10.f);
        if (!outGainFirst)
            c.setOutGain(10.f);
        c.getGain();
        play(c, {{-200.0, 3.0}});
        EXPECT_NEAR(c.getGain(), 10.f, 1e-4f) << outGainFirst;
        play(c, {{-200.0, 1.0}});
        EXPECT_NEAR(c.getGain(), 10.f, 1e-4f) << "and holds there";
    }
}

// After a reset no mode applies more than its gain at rest (make-up times output gain);
// the smoothed gain of mode 0 used to start at 4, +12 dB on top. Signals up to the threshold
// therefore come out of a reset no louder than they settle. A louder signal passes the
// first milliseconds with the gain of a detector still rising, as after any silence.
TEST(Compressor, NoBurstAfterAReset)
{
    const float amount = 40.f;
    const double rest = amount - 3.0;
    for (int8_t mode = 0; mode < 4; mode++)
        for (double dbfs : {-100.0, -80.0, -66.0, -40.0, 0.0})
        {
            Probe c;
            c.inMode(mode, amount);
            c.setOutGain(-3.f);
            Take r = play(c, {{dbfs, 0.5}});
            c.reset();
            Take after = play(c, {{dbfs, 2.0}});
            for (size_t i = 0; i < at(0.05); i++)
                ASSERT_LE(after.gainDb(i), rest + 1e-4) << "mode " << int(mode) << ", " << dbfs;
            if (dbfs <= -66.0)
            {
                EXPECT_LE(after.peakDb(0, at(0.05)), after.peakDb(at(1.5), at(2.0)) + 0.5)
                    << "mode " << int(mode) << ", " << dbfs << " dBFS";
            }
        }
}

TEST(Compressor, AmountZeroPassesTheInputTimesTheOutputGain)
{
    for (int8_t mode = 0; mode < 4; mode++)
    {
        Probe c;
        c.inMode(mode, 0.f);
        c.setOutGain(6.f);
        Take r = play(c, {{0.0, 0.1}, {-30.0, 0.1}, {-200.0, 0.05}});
        const float g = std::pow(10.f, 6.f / 20.f);
        for (size_t i = 0; i < r.left.size(); i++)
            ASSERT_EQ(r.outLeft[i], r.left[i] * g) << "mode " << int(mode) << " sample " << i;
    }
}

TEST(Compressor, SilenceAfterAResetReleasesTheDetectorIn61Ms)
{
    for (float rate : {44100.f, 96000.f})
    {
        Probe c;
        c.setSampleRate(rate);
        c.setAmount(20.f);
        c.reset();
        // A tone far below the threshold shows the gain without moving the detector.
        std::vector<float> x = makeSine(0.05, 1e-4, int32_t(0.1f * rate));
        std::vector<float> right = x, y(x.size()), yRight(x.size());
        float* inputs[] = {x.data(), right.data()};
        float* outputs[] = {y.data(), yRight.data()};
        c.processReplacing(inputs, outputs, int32_t(x.size()));
        const float makeup = std::pow(10.f, 1.f);
        size_t unity = 0;
        for (size_t i = 0; i < x.size(); i++)
            if (std::fabs(x[i]) > 1e-5f && y[i] / x[i] < makeup * 0.9999f)
                unity = i + 1;
        EXPECT_NEAR(double(unity) / rate, 0.0441 * std::log(4.0), 0.001) << rate;
    }
}

TEST(Compressor, ModeChangeResetsTheDetectorAndBringsTheModesTiming)
{
    Probe c;
    c.inMode(3, 10.f);
    play(c, {{-10.0, 0.2}});
    c.setMode(3);
    EXPECT_NE(c.average, 0.f) << "the same mode changes nothing";
    c.setMode(0);
    EXPECT_EQ(c.envelope, 1.f);
    EXPECT_EQ(c.average, 0.f);
    EXPECT_EQ(c.attackTime, 0.001f);
    EXPECT_EQ(c.sidechainFreq, 500.f);
    c.setMode(3);
    EXPECT_EQ(c.envelope, 4.f);
    EXPECT_EQ(c.attackTime, 0.01f);
    EXPECT_EQ(c.sidechainFreq, 150.f);

    Probe fresh;
    fresh.setMode(0);
    EXPECT_EQ(fresh.attackTime, 0.01f) << "without an amount the mode keeps the timing";
    EXPECT_EQ(fresh.sidechainFreq, 10.f);
}

// A host restores the parameters in index order, amount before mode; the session was mixed
// in whatever order the knobs were turned. Both orders must sound the same.
TEST(Compressor, AmountAndModeInEitherOrderSoundTheSame)
{
    for (int8_t before = 0; before < 4; before++)
        for (int8_t after = 0; after < 4; after++)
        {
            Probe amountFirst, modeFirst;
            amountFirst.inMode(before, 20.f);
            modeFirst.inMode(before, 20.f);
            amountFirst.setAmount(30.f);
            amountFirst.setMode(after);
            modeFirst.setMode(after);
            modeFirst.setAmount(30.f);
            const Take a = play(amountFirst, {{-6.0, 0.5}, {-30.0, 0.3}});
            const Take b = play(modeFirst, {{-6.0, 0.5}, {-30.0, 0.3}});
            ASSERT_EQ(a.outLeft, b.outLeft) << int(before) << " then " << int(after);
        }
}

TEST(Compressor, SettersLimitTheirValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Probe c;
    c.setSidechainFreq(0.5f);
    EXPECT_EQ(c.sidechainFreq, 1.f);
    c.setRelease(0.f);
    EXPECT_EQ(c.releaseTime, 0.001f);
    c.setAttack(0.f);
    EXPECT_EQ(c.attackTime, 1e-4f);
    struct RatioCase
    {
        float requested, stored;
    };
    for (RatioCase r : {RatioCase{0.f, 1.f}, {-2.f, 1.f}, {nan, 1.f}, {0.5f, 1.f}, {4.f, 4.f}})
    {
        c.setRatio(r.requested);
        EXPECT_EQ(c.ratio, r.stored) << r.requested;
    }
    struct ModeCase
    {
        int8_t requested, stored;
    };
    for (ModeCase m : {ModeCase{7, 3}, {-2, 0}, {2, 2}, {127, 3}, {-128, 0}})
    {
        c.setMode(m.requested);
        EXPECT_EQ(c.mode, m.stored) << int(m.requested);
    }
}

TEST(Compressor, SeparateSettersGiveTheGainComputerOfTheAmount)
{
    Probe byAmount, bySetters;
    byAmount.setAmount(10.f);
    bySetters.setThreshold(-35.f);
    bySetters.setRange(-10.f);
    bySetters.setRatio(2.f);
    for (float v = 0.5f; v < 1e6f; v *= 1.7f)
        EXPECT_EQ(byAmount.gainFor(v), bySetters.gainFor(v)) << v;
}

// Only the channels that both sides have are written, and no input beyond the count is read.
TEST(Compressor, ChannelsRunOverTheSmallerCount)
{
    struct Case
    {
        int8_t inputs, outputs;
    };
    for (Case k : {Case{1, 2}, Case{2, 1}})
    {
        Probe c(k.inputs, k.outputs);
        c.setAmount(10.f);
        std::vector<std::vector<float>> in(size_t(k.inputs), makeSine(kTone, 0.5, 256));
        std::vector<std::vector<float>> out(size_t(k.outputs), std::vector<float>(256, 7.f));
        std::vector<float*> inputs, outputs;
        for (auto& v : in)
            inputs.push_back(v.data());
        for (auto& v : out)
            outputs.push_back(v.data());
        c.processReplacing(inputs.data(), outputs.data(), 256);
        EXPECT_NE(out[0], std::vector<float>(256, 7.f));
        if (k.outputs == 2)
        {
            EXPECT_EQ(out[1], std::vector<float>(256, 7.f)) << "an output without an input";
        }
    }
}

TEST(Compressor, InPlaceEqualsSeparateBuffers)
{
    Probe inPlace, separate;
    inPlace.setAmount(20.f);
    separate.setAmount(20.f);
    std::vector<float> left = makeSine(kTone, 0.5, 2048), right = makeSine(0.003, 0.7, 2048);
    for (float* v : {left.data(), right.data()})
        for (int i = 0; i < 2048; i++)
            v[i] += 0.25f; // far from 0, where the denormal guard draws random signs
    std::vector<float> outLeft(2048), outRight(2048);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    separate.processReplacing(inputs, outputs, 2048);
    inPlace.processReplacing(inputs, inputs, 2048);
    EXPECT_EQ(left, outLeft);
    EXPECT_EQ(right, outRight);
}

// A NaN or infinity from upstream passes to the output as it came, but the side chain takes
// it as silence: the compression goes on as if the samples had been 0. Once in the filters'
// state it would otherwise turn the compressor into a fixed gain of make-up times output
// gain (+40 dB here) until the next reset.
TEST(Compressor, NonFiniteSamplesLeaveTheSideChainWorking)
{
    const size_t frames = at(0.5), bad = at(0.1);
    for (int8_t mode = 0; mode < 4; mode++)
    {
        Probe poisoned, clean;
        poisoned.inMode(mode, 40.f);
        clean.inMode(mode, 40.f);
        std::vector<float> left = makeSine(kTone, 0.1, int32_t(frames)), right = left;
        std::vector<float> badLeft = left, badRight = right;
        left[bad] = right[bad + 1] = left[bad + 2] = 0.f;
        badLeft[bad] = std::numeric_limits<float>::quiet_NaN();
        badRight[bad + 1] = std::numeric_limits<float>::infinity();
        badLeft[bad + 2] = -std::numeric_limits<float>::infinity();
        std::vector<float> outLeft(frames), outRight(frames), badOutLeft(frames), badOutRight(frames);
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        float* badInputs[] = {badLeft.data(), badRight.data()};
        float* badOutputs[] = {badOutLeft.data(), badOutRight.data()};
        clean.processReplacing(inputs, outputs, int32_t(frames));
        poisoned.processReplacing(badInputs, badOutputs, int32_t(frames));
        EXPECT_TRUE(std::isnan(badOutLeft[bad])) << "the sample itself passes";
        for (size_t i = bad + 3; i < frames; i++)
            ASSERT_NEAR(badOutLeft[i], outLeft[i], 1e-5f) << "mode " << int(mode) << " sample " << i;
    }
}

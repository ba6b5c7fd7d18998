// CUFNReverb: impulse response timing and level, decay against its settings, setters, no denormals.
#include "ufnreverb.h"

#include "1lpf.h"
#include "alloccounter.h"
#include "blocknoisestate.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
struct Stereo
{
    std::vector<float> left, right;
};

// The reverb's answer to a unit impulse followed by silence; `during` runs before sample n.
Stereo impulseResponse(CUFNReverb& reverb, int length,
                       const std::function<void(int)>& during = [](int) {})
{
    Stereo out{std::vector<float>(length), std::vector<float>(length)};
    for (int n = 0; n < length; n++)
    {
        during(n);
        float x = n == 0 ? 1.f : 0.f;
        reverb.process(&x, &out.left[n], &out.right[n]);
    }
    return out;
}

int firstAbove(const std::vector<float>& signal, float level)
{
    for (size_t n = 0; n < signal.size(); n++)
        if (std::fabs(signal[n]) > level)
            return int(n);
    return -1;
}

// Both channels through two one-pole low-passes at `corner` Hz.
Stereo lowPassed(const Stereo& response, float rate, float corner)
{
    Stereo out = response;
    for (std::vector<float>* channel : {&out.left, &out.right})
    {
        C1LPF stages[2];
        for (C1LPF& stage : stages)
            stage.setCutoff(corner / rate);
        for (float& y : *channel)
            for (C1LPF& stage : stages)
                stage.process(&y);
    }
    return out;
}

// Energy of both channels, sample by sample.
std::vector<double> energy(const Stereo& response)
{
    std::vector<double> e(response.left.size());
    for (size_t n = 0; n < e.size(); n++)
        e[n] = double(response.left[n]) * response.left[n] +
               double(response.right[n]) * response.right[n];
    return e;
}

double sumOfSquares(const std::vector<float>& signal)
{
    double total = 0.0;
    for (float y : signal)
        total += double(y) * y;
    return total;
}

// Decay time to -60 dB from the backward-integrated energy-decay curve, by a straight-line fit
// between -5 and -35 dB.
double decayTime(const std::vector<double>& e, float rate)
{
    std::vector<double> curve(e.size());
    double sum = 0.0;
    for (size_t n = e.size(); n-- > 0;)
        curve[n] = sum += e[n];
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    int count = 0;
    for (size_t n = 0; n < curve.size(); n++)
    {
        const double db = 10.0 * std::log10(curve[n] / curve[0]);
        if (db > -5.0 || db < -35.0)
            continue;
        const double t = double(n) / rate;
        sx += t;
        sy += db;
        sxx += t * t;
        sxy += t * db;
        count++;
    }
    const double slope = (count * sxy - sx * sy) / (count * sxx - sx * sx);
    return -60.0 / slope;
}

constexpr float kHalfPower = 0.70710677f;
} // namespace

TEST(CUFNReverb, EarlyPartArrivesAfterTheFirstDiffusersDelay)
{
    // The four stages of the first diffuser answer at once with (-0.5)^4; its plain delay
    // is 176 samples at 44100 Hz.
    CUFNReverb reverb;
    Stereo out = impulseResponse(reverb, 300);
    for (int n = 0; n < 176; n++)
    {
        ASSERT_EQ(out.left[n], 0.f) << n;
        ASSERT_EQ(out.right[n], 0.f) << n;
    }
    EXPECT_FLOAT_EQ(out.left[176], 0.0625f * 0.25f * kHalfPower);
    EXPECT_FLOAT_EQ(out.right[176], 0.0625f * 0.25f * kHalfPower);
    EXPECT_NEAR(out.left[176], 0.01105f, 5e-6f);
}

TEST(CUFNReverb, FirstDiffuserDelayFollowsTheRate)
{
    struct Case
    {
        float rate;
        int delay;
    };
    const Case cases[] = {{44100.f, 176}, {48000.f, 192}, {96000.f, 384}, {8000.f, 88},
                          {400000.f, 768}};
    for (const Case& c : cases)
    {
        CUFNReverb reverb;
        reverb.setSampleRate(c.rate);
        EXPECT_EQ(firstAbove(impulseResponse(reverb, 1000).left, 1e-6f), c.delay) << c.rate;
    }
}

TEST(CUFNReverb, NetworkLinesAnswerAfterTheirDelaysWithTheirGains)
{
    // Without the early part the network is heard first from line 3 (3144 samples, gain
    // 0.3918, damped at 5376 Hz), then from line 2 (4372 samples, 0.3559, 3866 Hz), both
    // after the tail diffuser's 44-sample delay and its stages' (-0.5)^4.
    const float rate = 44100.f;
    CUFNReverb reverb;
    reverb.setEarlyMix(0.f);
    Stereo out = impulseResponse(reverb, 5000);
    EXPECT_EQ(firstAbove(out.left, 1e-6f), 44 + 3144);
    const float line3 = 0.0625f * 0.3918f * (1.f - onePoleRadius(5376.f / rate)) * kHalfPower;
    EXPECT_NEAR(out.left[44 + 3144], line3, 2e-4f * line3);
    EXPECT_NEAR(out.right[44 + 3144], line3, 2e-4f * line3);

    // Line 2 enters the left output negated and the right one as it is; line 3's damped
    // tail has died away by then.
    const float line2 = 0.0625f * 0.3559f * (1.f - onePoleRadius(3866.f / rate)) * kHalfPower;
    EXPECT_LT(std::fabs(out.left[44 + 4372 - 1]), 1e-6f);
    EXPECT_NEAR(out.left[44 + 4372], -line2, 2e-4f * line2);
    EXPECT_NEAR(out.right[44 + 4372], line2, 2e-4f * line2);
}

TEST(CUFNReverb, LowFrequencyDecayMatchesTheDecayTime)
{
    struct Case
    {
        float rate, decay, size;
    };
    const Case cases[] = {{44100.f, 1.f, 0.5f}, {44100.f, 2.f, 0.5f}, {44100.f, 4.f, 0.5f},
                          {96000.f, 2.f, 0.5f}, {48000.f, 1.f, 0.1f}};
    for (const Case& c : cases)
    {
        CUFNReverb reverb;
        reverb.setSampleRate(c.rate);
        reverb.setDecayTime(c.decay);
        reverb.setSize(c.size);
        reverb.setEarlyMix(0.f);
        Stereo out = impulseResponse(reverb, int(2.f * c.decay * c.rate));
        // Below the damping, where each circulation loses exactly its share of 60 dB.
        EXPECT_NEAR(decayTime(energy(lowPassed(out, c.rate, 300.f)), c.rate), c.decay, 0.05 * c.decay)
            << c.rate << " Hz, " << c.decay << " s, size " << c.size;
    }
}

TEST(CUFNReverb, DampingShortensTheBroadbandDecay)
{
    const float rate = 44100.f;
    CUFNReverb damped, open;
    open.setDampingFrequency(20000.f);
    open.setDampingSlope(0.f);
    const double dampedTime = decayTime(energy(impulseResponse(damped, 4 * 44100)), rate);
    const double openTime = decayTime(energy(impulseResponse(open, 4 * 44100)), rate);
    EXPECT_LT(dampedTime, 1.7);
    EXPECT_GT(openTime, dampedTime + 0.05);
    EXPECT_LT(openTime, 2.1);
}

TEST(CUFNReverb, OutOfRangeSettingsActAsTheirLimits)
{
    using Setter = void (*)(CUFNReverb&, float);
    struct Case
    {
        Setter set;
        float outside, limit;
    };
    const Case cases[] = {
        {[](CUFNReverb& r, float v) { r.setDecayTime(v); }, 0.f, 0.01f},
        {[](CUFNReverb& r, float v) { r.setDampingFrequency(v); }, 5.f, 20.f},
        {[](CUFNReverb& r, float v) { r.setSize(v); }, -1.f, 0.01f},
        {[](CUFNReverb& r, float v) { r.setTailDelay(v); }, -3.f, 1e-8f},
        {[](CUFNReverb& r, float v) { r.setSampleRate(v); }, 1000.f, 22050.f},
        {[](CUFNReverb& r, float v) { r.setSampleRate(v); }, 1e6f, 192000.f},
        {[](CUFNReverb& r, float v) { r.setDecayTime(v); }, std::nanf(""), 0.01f},
    };
    BlockNoiseState noise;
    for (const Case& c : cases)
    {
        CUFNReverb outside, limit;
        c.set(outside, c.outside);
        c.set(limit, c.limit);
        noise.set(1);
        Stereo a = impulseResponse(outside, 8000);
        noise.set(1);
        Stereo b = impulseResponse(limit, 8000);
        EXPECT_EQ(a.left, b.left) << c.outside;
        EXPECT_EQ(a.right, b.right) << c.outside;
    }
}

TEST(CUFNReverb, ExtremeSettingsStayInsideTheRings)
{
    CUFNReverb reverb;
    reverb.setSampleRate(192000.f);
    reverb.setSize(1e30f);
    reverb.setTailDelay(INFINITY);
    reverb.setTailLength(1e9f);
    reverb.setModulation(true);
    Stereo out = impulseResponse(reverb, 20000);
    reverb.setTailLength(-5.f);
    reverb.setLineSpread(-20.f);
    Stereo more = impulseResponse(reverb, 20000);
    for (const std::vector<float>* channel : {&out.left, &out.right, &more.left, &more.right})
        for (float y : *channel)
            ASSERT_TRUE(std::isfinite(y));
}

TEST(CUFNReverb, EarlyMixActsOnTheNextSample)
{
    CUFNReverb reverb;
    Stereo out = impulseResponse(reverb, 177, [&](int n) {
        if (n == 176)
            reverb.setEarlyMix(0.5f);
    });
    EXPECT_FLOAT_EQ(out.left[176], 0.0625f * 0.5f * kHalfPower);
}

TEST(CUFNReverb, SizeAndSpreadClearTheTailOtherSettingsRetune)
{
    using Setter = void (*)(CUFNReverb&);
    struct Case
    {
        const char* name;
        Setter set;
        bool clears;
    };
    const Case cases[] = {
        {"size", [](CUFNReverb& r) { r.setSize(0.4f); }, true},
        {"spread", [](CUFNReverb& r) { r.setLineSpread(0.2f); }, true},
        {"rate", [](CUFNReverb& r) { r.setSampleRate(48000.f); }, true},
        {"decay", [](CUFNReverb& r) { r.setDecayTime(3.f); }, false},
        {"damping", [](CUFNReverb& r) { r.setDampingFrequency(4000.f); }, false},
        {"slope", [](CUFNReverb& r) { r.setDampingSlope(0.2f); }, false},
        {"tail delay", [](CUFNReverb& r) { r.setTailDelay(0.002f); }, false},
        {"tail length", [](CUFNReverb& r) { r.setTailLength(0.4f); }, false},
        {"bass", [](CUFNReverb& r) { r.enableBassNarrowing(true); }, false},
        {"modulation", [](CUFNReverb& r) { r.setModulation(true); }, false},
    };
    for (const Case& c : cases)
    {
        CUFNReverb reverb;
        Stereo out = impulseResponse(reverb, 20000, [&](int n) {
            if (n == 10000)
                c.set(reverb);
        });
        float loudest = 0.f;
        for (int n = 10000; n < 20000; n++)
            loudest = std::max(loudest, std::fabs(out.left[n]));
        // A cleared reverb holds only the noise that keeps it out of denormal numbers.
        EXPECT_EQ(loudest < 1e-6f, c.clears) << c.name << ": " << loudest;
    }
}

TEST(CUFNReverb, TailDelayClearsTheFirstDiffuserAndTailLengthTheTailDiffuser)
{
    // The tail-delay change clears the first input diffuser: the early part, still in it at
    // sample 100, never arrives; the network input that left the tail diffuser at sample 44
    // still does.
    CUFNReverb delayed;
    Stereo a = impulseResponse(delayed, 3300, [&](int n) {
        if (n == 100)
            delayed.setTailDelay(0.002f);
    });
    EXPECT_LT(std::fabs(a.left[176]), 1e-6f);
    EXPECT_GT(std::fabs(a.left[44 + 3144]), 1e-3f);

    // The tail-length change at sample 20 clears the tail diffuser before its output: with
    // the early part muted, the network stays silent.
    CUFNReverb shortened;
    shortened.setEarlyMix(0.f);
    Stereo b = impulseResponse(shortened, 5000, [&](int n) {
        if (n == 20)
            shortened.setTailLength(0.4f);
    });
    EXPECT_LT(std::fabs(b.left[44 + 3144]), 1e-6f);
    float loudest = 0.f;
    for (float y : b.left)
        loudest = std::max(loudest, std::fabs(y));
    EXPECT_LT(loudest, 1e-6f);
}

TEST(CUFNReverb, BassNarrowingReducesTheLowSideAndKeepsTheMid)
{
    const float rate = 44100.f;
    BlockNoiseState noise;
    CUFNReverb plain, narrowed;
    narrowed.enableBassNarrowing(true);
    noise.set(1);
    Stereo a = impulseResponse(plain, 44100);
    noise.set(1);
    Stereo b = impulseResponse(narrowed, 44100);
    Stereo sides{std::vector<float>(44100), std::vector<float>(44100)};
    for (int n = 0; n < 44100; n++)
    {
        ASSERT_NEAR(a.left[n] + a.right[n], b.left[n] + b.right[n], 1e-6f) << n;
        sides.left[n] = a.left[n] - a.right[n];
        sides.right[n] = b.left[n] - b.right[n];
    }
    // Far below the narrowing's 500-Hz corner the side keeps 1 - 0.8 of itself: -14 dB.
    Stereo low = lowPassed(sides, rate, 20.f);
    EXPECT_NEAR(10.0 * std::log10(sumOfSquares(low.right) / sumOfSquares(low.left)), -14.0, 0.5);

    // Before the second diffuser answers both sides are equal: nothing to narrow.
    for (int n = 0; n < 441; n++)
        ASSERT_EQ(a.left[n], b.left[n]) << n;
}

TEST(CUFNReverb, ModulationMovesTheTailButKeepsItsDecay)
{
    const float rate = 44100.f;
    CUFNReverb plain, swept;
    plain.setEarlyMix(0.f);
    swept.setEarlyMix(0.f);
    swept.setModulation(true);
    Stereo a = impulseResponse(plain, 4 * 44100), b = impulseResponse(swept, 4 * 44100);
    EXPECT_NE(a.left, b.left);
    // Line 3 answers earlier by the sweep, between 1 and 2 ms (44 to 88 samples).
    const int unswept = firstAbove(a.left, 1e-6f), sweptFirst = firstAbove(b.left, 1e-6f);
    EXPECT_LE(sweptFirst, unswept - 44);
    EXPECT_GE(sweptFirst, unswept - 88);
    EXPECT_NEAR(decayTime(energy(lowPassed(b, rate, 300.f)), rate), 2.0, 0.1);
}

TEST(CUFNReverb, SilentTailNeverTurnsDenormal)
{
    // Long after an impulse has died away the outputs must hold normal numbers (or 0):
    // a network left to decay on its own ends in a denormal limit cycle, and denormal
    // arithmetic is slow.
    CUFNReverb reverb;
    reverb.setDecayTime(0.5f);
    reverb.enableBassNarrowing(true);
    reverb.setModulation(true);
    const int length = 15 * 44100;
    int denormals = 0;
    for (int n = 0; n < length; n++)
    {
        float x = n == 0 ? 1.f : 0.f, left = 0.f, right = 0.f;
        reverb.process(&x, &left, &right);
        denormals += std::fpclassify(left) == FP_SUBNORMAL;
        denormals += std::fpclassify(right) == FP_SUBNORMAL;
    }
    EXPECT_EQ(denormals, 0);
}

TEST(CUFNReverb, ProcessingAllocatesNothing)
{
    CUFNReverb reverb;
    reverb.setModulation(true);
    reverb.enableBassNarrowing(true);
    AllocationCounter counter;
    for (int n = 0; n < 20000; n++)
    {
        float x = std::sin(0.01f * float(n)), left = 0.f, right = 0.f;
        reverb.process(&x, &left, &right);
    }
    reverb.setDecayTime(1.f);
    reverb.setTailLength(0.3f);
    EXPECT_EQ(counter.count(), 0);
}

// CBrennow: notch depth and placement measured on sines, DC removal, settings and their effects.
#include "brennow.h"

#include "sinefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
class Probe : public CBrennow
{
public:
    using CBrennow::CBrennow;
    using CBrennow::activeHarmonics;
    using CBrennow::dcFreq;
    using CBrennow::filterQ;
};

struct Settings
{
    float rate = 48000.f;
    float dc = 10.f;
    float hum = 50.f;
    float gainDb = -40.f;
    float q = 100.f;
    bool oddOnly = false;
    int8_t harmonics = 40;
};

void apply(CBrennow& p, const Settings& s)
{
    p.setSampleRate(s.rate);
    p.setDCFreq(s.dc);
    p.setHumFreq(s.hum);
    p.setGain(s.gainDb);
    p.setQ(s.q);
    p.setOddOnly(s.oddOnly);
    p.setHarmonics(s.harmonics);
}

// One channel, in place, in host-sized blocks.
std::vector<float> run(CBrennow& p, std::vector<float> x)
{
    const int32_t block = 512;
    for (size_t start = 0; start < x.size(); start += block)
    {
        float* channel = x.data() + start;
        p.processReplacing(&channel, &channel, std::min<int32_t>(block, int32_t(x.size() - start)));
    }
    return x;
}

// The slowest part of a notch's response, its poles, decays with the time constant
// Q A / (pi f0), A = 10^(gain / 40); after ten of them the start of a sine has faded to
// 0.05 dB of a 40 dB notch depth.
double settlingSeconds(const Settings& s)
{
    double a = std::pow(10.0, s.gainDb / 40.0);
    return 0.1 + 10.0 * s.q * a / (kTestPi * s.hum);
}

// A sum of sines of amplitude 0.01 at the given harmonics of the hum; the level change of
// each harmonic in dB, fitted over 0.2 s once the notches have settled. 0.2 s holds a whole
// number of periods of every harmonic of a hum that is a multiple of 5 Hz, so the fits of the
// different harmonics do not leak into one another.
std::vector<double> harmonicGainsDb(const Settings& s, const std::vector<int>& harmonics)
{
    CBrennow p(1);
    apply(p, s);
    const size_t settled = size_t(std::ceil(settlingSeconds(s) * s.rate));
    const size_t frames = settled + size_t(0.2f * s.rate);
    std::vector<float> x(frames, 0.f);
    for (int h : harmonics)
    {
        std::vector<float> sine = makeSine(h * s.hum / s.rate, 0.01, int32_t(frames));
        for (size_t i = 0; i < x.size(); i++)
            x[i] += sine[i];
    }
    std::vector<float> y = run(p, x);
    std::vector<double> gains;
    for (int h : harmonics)
        gains.push_back(amplitudeToDb(sineAmplitude(y, h * s.hum / s.rate, settled) / 0.01));
    return gains;
}

// What the designs say: the power responses of the high-pass and of the running notches.
double designGainDb(const Settings& s, double hz)
{
    float f = float(hz / s.rate);
    CBiQuad filter;
    filter.setHighPass(s.dc / s.rate, 0.70710677f, 0.f, false);
    double dB = 10 * std::log10(filter.getPowerResponse(f));
    for (int k = 0; k < s.harmonics; k++)
    {
        float harmonic = float(s.oddOnly ? 2 * k + 1 : k + 1);
        filter.setPeaking(harmonic * s.hum / s.rate, s.gainDb, s.q, 0.f, false);
        dB += 10 * std::log10(filter.getPowerResponse(f));
    }
    return dB;
}

std::vector<int> harmonicNumbers(int first, int step, int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; i++)
        numbers.push_back(first + i * step);
    return numbers;
}

std::vector<float> noise(size_t frames)
{
    std::vector<float> x(frames);
    uint32_t state = 1;
    for (float& s : x)
    {
        state = state * 1664525u + 1013904223u;
        s = float(int32_t(state >> 8) - (1 << 23)) / float(1 << 23) * 0.5f;
    }
    return x;
}
} // namespace

// The double-precision notches keep their full depth at every harmonic up to 192 kHz and
// Q 1000 (in single precision the 50 Hz notch of Q 100 at 96 kHz reached only 22.6 dB).
TEST(Brennow, EveryNotchReachesItsDepthAtEveryRateAndQ)
{
    for (float rate : {44100.f, 48000.f, 96000.f, 192000.f})
        for (float q : {20.f, 100.f, 300.f, 1000.f})
        {
            Settings all;
            all.rate = rate;
            all.q = q;
            Settings odd = all;
            odd.hum = 65.f;
            odd.oddOnly = true;
            const std::vector<int> allNumbers = harmonicNumbers(1, 1, 40);
            const std::vector<int> oddNumbers = harmonicNumbers(1, 2, 40);
            std::vector<double> gains = harmonicGainsDb(all, allNumbers);
            for (size_t k = 0; k < gains.size(); k++)
                EXPECT_LE(gains[k], -39.5)
                    << rate << " Hz, Q " << q << ", harmonic " << allNumbers[k];
            gains = harmonicGainsDb(odd, oddNumbers);
            for (size_t k = 0; k < gains.size(); k++)
                EXPECT_LE(gains[k], -39.5)
                    << rate << " Hz, Q " << q << ", odd harmonic " << oddNumbers[k] << " of 65 Hz";
        }
}

TEST(Brennow, ThreeHarmonicsSitOnTheOddOrOnEveryHarmonic)
{
    struct Case
    {
        bool oddOnly;
        std::vector<int> cut;
        std::vector<int> passed;
    };
    const Case cases[] = {{true, {1, 3, 5}, {2, 4, 6, 7}}, {false, {1, 2, 3}, {4, 5, 6}}};
    for (const Case& c : cases)
    {
        Settings s;
        s.oddOnly = c.oddOnly;
        s.harmonics = 3;
        for (double g : harmonicGainsDb(s, c.cut))
            EXPECT_LT(g, -39.5) << (c.oddOnly ? "odd only" : "all");
        std::vector<double> passed = harmonicGainsDb(s, c.passed);
        for (size_t k = 0; k < passed.size(); k++)
        {
            EXPECT_GT(passed[k], -0.4) << (c.oddOnly ? "odd only " : "all ") << c.passed[k];
            EXPECT_NEAR(passed[k], designGainDb(s, c.passed[k] * s.hum), 0.02);
        }
    }
}

// "Odd only" puts no notch on an even harmonic: an even harmonic loses only what the skirts
// of its odd neighbours take, as the designs say, while without the switch it is cut. The
// skirts widen with the harmonic number: at Q 1000 the evens up to the 80th lose at most
// 1.3 dB; with the default three notches at Q 100 the evens up to the 6th at most 0.4 dB.
TEST(Brennow, OddOnlyLeavesTheEvenHarmonicsToTheSkirtsOfTheirNeighbours)
{
    struct Case
    {
        float q;
        int8_t harmonics;
        double largestLossDb;
    };
    const Case cases[] = {{1000.f, 40, 1.3}, {100.f, 3, 0.4}};
    for (const Case& c : cases)
    {
        Settings odd;
        odd.oddOnly = true;
        odd.q = c.q;
        odd.harmonics = c.harmonics;
        const std::vector<int> even = harmonicNumbers(2, 2, c.harmonics);
        std::vector<double> kept = harmonicGainsDb(odd, even);
        for (size_t k = 0; k < even.size(); k++)
        {
            EXPECT_NEAR(kept[k], designGainDb(odd, even[k] * odd.hum), 0.02) << even[k];
            EXPECT_GT(kept[k], -c.largestLossDb) << "Q " << c.q << ", harmonic " << even[k];
        }
        Settings all = odd;
        all.oddOnly = false;
        for (double g : harmonicGainsDb(all, harmonicNumbers(2, 2, c.harmonics / 2)))
            EXPECT_LT(g, -39.5) << "Q " << c.q;
    }
}

TEST(Brennow, ToneBetweenHarmonicsFollowsTheDesign)
{
    Settings s;
    s.q = 20.f;
    s.harmonics = 3;
    s.dc = 40.f;
    for (double hz : {75.0, 125.0, 175.0})
    {
        CBrennow p(1);
        apply(p, s);
        std::vector<float> y = run(p, makeSine(hz / s.rate, 0.5, 48000));
        double expected = designGainDb(s, hz);
        EXPECT_NEAR(amplitudeToDb(sineAmplitude(y, hz / s.rate, 24000) / 0.5), expected, 0.01)
            << hz;
        EXPECT_LT(expected, -0.5) << "the tone lies on the notches' skirts";
    }
}

TEST(Brennow, RemovesDc)
{
    Settings s;
    s.dc = 20.f;
    s.harmonics = 3;
    CBrennow p(1);
    apply(p, s);
    std::vector<float> x = makeSine(1000.0 / s.rate, 0.25, 48000);
    for (float& v : x)
        v += 0.5f;
    std::vector<float> y = run(p, x);
    double mean = 0;
    for (size_t i = 24000; i < y.size(); i++)
        mean += y[i];
    mean /= double(y.size() - 24000);
    EXPECT_LT(std::fabs(mean), 1e-5);
    EXPECT_NEAR(sineAmplitude(y, 1000.0 / s.rate, 24000), 0.25, 1e-3);
}

TEST(Brennow, HarmonicCountIsLimited)
{
    struct Case
    {
        int8_t requested;
        int8_t running;
    };
    const Case cases[] = {{45, 40}, {40, 40}, {0, 0}, {-3, -3}, {3, 3}};
    for (const Case& c : cases)
    {
        Probe p(1);
        p.setHarmonics(c.requested);
        EXPECT_EQ(p.activeHarmonics, c.running) << int(c.requested);
    }
    // No notch running: what is left is the high-pass alone, so a flat gain changes nothing.
    const std::vector<float> x = noise(4000);
    Probe none(1), flat(1);
    none.setGain(-40.f);
    none.setHarmonics(-3);
    flat.setHarmonics(40);
    EXPECT_EQ(run(none, x), run(flat, x));
}

TEST(Brennow, FlatNotchesLeaveTheHighPassedInput)
{
    Probe p(1);
    p.setHarmonics(40);
    p.setQ(20.f);
    CDoubleBiQuad highPass;
    highPass.setHighPass(40.f / 44100.f, 0.70710677f, 0.f, false);
    std::vector<float> x = noise(4000);
    std::vector<float> y = run(p, x);
    highPass.processBlock(x.data(), int32_t(x.size()));
    for (size_t i = 0; i < x.size(); i++)
        ASSERT_NEAR(y[i], x[i], 1e-6f) << i;
}

TEST(Brennow, DcFrequencyHasAFloorAndTheQAPositiveMinimum)
{
    Probe p(1);
    p.setDCFreq(5.f);
    EXPECT_EQ(p.dcFreq, 10.f);
    p.setDCFreq(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(p.dcFreq, 10.f);
    for (float q : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()})
    {
        p.setQ(q);
        EXPECT_EQ(p.filterQ, CBrennow::kMinimumQ) << q;
    }
    p.setGain(-40.f);
    p.setHarmonics(40);
    for (float y : run(p, noise(20000)))
        ASSERT_TRUE(std::isfinite(y));
}

// Harmonics 23 to 40 of 1 kHz lie above the Nyquist frequency of 44.1 kHz: their notches stay
// flat, so 40 notches do exactly what the 22 below Nyquist do.
TEST(Brennow, NotchesAtOrAboveNyquistStayFlat)
{
    Probe below(1), all(1);
    for (Probe* p : {&below, &all})
    {
        p->setHumFreq(1000.f);
        p->setGain(-40.f);
        p->setQ(0.5f);
    }
    below.setHarmonics(22);
    all.setHarmonics(40);
    const std::vector<float> x = noise(200000);
    std::vector<float> a = run(below, x), b = run(all, x);
    EXPECT_EQ(a, b);
}

// A setter given its stored value leaves the running filters alone; a new hum frequency, gain,
// Q or odd-only setting clears them, a new DC frequency or harmonic count does not.
TEST(Brennow, WhichChangesClearTheFilters)
{
    enum Effect
    {
        Keeps,
        Clears
    };
    struct Case
    {
        const char* what;
        void (*change)(CBrennow&);
        Effect effect;
    };
    const Case cases[] = {
        {"same hum", [](CBrennow& p) { p.setHumFreq(50.f); }, Keeps},
        {"new hum", [](CBrennow& p) { p.setHumFreq(60.f); }, Clears},
        {"same gain", [](CBrennow& p) { p.setGain(-20.f); }, Keeps},
        {"new gain", [](CBrennow& p) { p.setGain(-30.f); }, Clears},
        {"new Q", [](CBrennow& p) { p.setQ(50.f); }, Clears},
        {"new odd only", [](CBrennow& p) { p.setOddOnly(true); }, Clears},
        {"new DC", [](CBrennow& p) { p.setDCFreq(80.f); }, Keeps},
        {"DC below the floor", [](CBrennow& p) { p.setDCFreq(5.f); }, Keeps},
        {"new count", [](CBrennow& p) { p.setHarmonics(12); }, Keeps},
    };
    const std::vector<float> first = noise(3000);
    const std::vector<float> second(first.rbegin(), first.rend());
    for (const Case& c : cases)
    {
        auto prepare = [](CBrennow& p) {
            p.setGain(-20.f);
            p.setQ(30.f);
            p.setHarmonics(8);
        };
        CBrennow changed(1), fresh(1);
        prepare(changed);
        prepare(fresh);
        run(changed, first);
        c.change(changed);
        c.change(fresh);
        fresh.reset();
        std::vector<float> a = run(changed, second), b = run(fresh, second);
        if (c.effect == Clears)
            EXPECT_EQ(a, b) << c.what;
        else
            EXPECT_NE(a, b) << c.what;
    }
}

// Each redesign sets 80 notches and two high-passes: the changes made between two blocks
// (a program switch makes four) come to one, run by the block that follows them.
TEST(Brennow, ChangesBeforeABlockRedesignOnceInThatBlock)
{
    struct Counting : CBrennow
    {
        using CBrennow::CBrennow;
        void update() override
        {
            updates++;
            CBrennow::update();
        }
        int updates = 0;
    } p(1);
    p.setHumFreq(60.f);
    p.setGain(-30.f);
    p.setOddOnly(true);
    p.setQ(50.f);
    p.setHumFreq(55.f);
    EXPECT_EQ(p.updates, 0) << "no design before the block";
    run(p, noise(64));
    EXPECT_EQ(p.updates, 1);
    run(p, noise(64));
    EXPECT_EQ(p.updates, 1) << "a block without a change designs nothing";
    p.setSampleRate(96000.f);
    run(p, noise(64));
    EXPECT_EQ(p.updates, 2) << "a new rate redesigns at once, and only once";
}

TEST(Brennow, InPlaceEqualsSeparateBuffers)
{
    Settings s;
    s.harmonics = 10;
    CBrennow inPlace(2), separate(2);
    apply(inPlace, s);
    apply(separate, s);
    // Inputs that never come near 0, where the denormal guard adds its random sign.
    std::vector<float> left = noise(1024), right = makeSine(0.01, 0.3, 1024);
    for (float& v : right)
        v += 0.5f;
    std::vector<float> outLeft(1024), outRight(1024);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    separate.processReplacing(inputs, outputs, 1024);
    inPlace.processReplacing(inputs, inputs, 1024);
    EXPECT_EQ(left, outLeft);
    EXPECT_EQ(right, outRight);
}

// A NaN or infinity from upstream is filtered as silence: the output goes on as for the
// same signal with 0 in its place, where it used to stay NaN until the next reset.
TEST(Brennow, NonFiniteSamplesAreFilteredAsSilence)
{
    Settings s;
    s.harmonics = 3;
    CBrennow poisoned(1), clean(1);
    apply(poisoned, s);
    apply(clean, s);
    std::vector<float> good = noise(4096), bad = good;
    bad[1000] = std::numeric_limits<float>::quiet_NaN();
    bad[1001] = std::numeric_limits<float>::infinity();
    bad[1002] = -std::numeric_limits<float>::infinity();
    good[1000] = good[1001] = good[1002] = 0.f;
    std::vector<float> a = run(poisoned, bad), b = run(clean, good);
    for (size_t i = 0; i < a.size(); i++)
        ASSERT_NEAR(a[i], b[i], 1e-6f) << "sample " << i;
}

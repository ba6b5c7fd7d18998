// CDecorrelator: stage sizes and lengths, clearing, and what it does to a signal.
#include "decorrelator.h"

#include "impulseresponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Shows the stages, whose ring sizes and delays only their own setters reveal.
class DecorrelatorProbe : public CDecorrelator
{
public:
    using CDecorrelator::CDecorrelator;

    // Each stage's current delay, in stage order.
    std::vector<int32_t> stageDelays()
    {
        std::vector<int32_t> delays;
        for (int8_t i = 0; i < numStages; i++)
            delays.push_back(stages[i]->getDelay());
        return delays;
    }

    // Asking a stage for 2^30 samples clamps to its ring size minus one; the kept delay is then
    // put back so probing leaves the stage unchanged.
    std::vector<int32_t> stageRingSizes()
    {
        std::vector<int32_t> sizes;
        for (int8_t i = 0; i < numStages; i++)
        {
            int32_t kept = stages[i]->getDelay();
            stages[i]->setDelay(1 << 30);
            sizes.push_back(stages[i]->getDelay() + 1);
            stages[i]->setDelay(kept);
        }
        return sizes;
    }
};

// The decorrelator as the placement processor tunes it at 48 kHz.
void tuneFor48k(CDecorrelator& decorrelator)
{
    // At 48 kHz 576 samples are 12 ms of plain delay and 384 samples are 8 ms spread across the
    // stages.
    decorrelator.setDelay(576);
    decorrelator.setTotalLength(384);
    decorrelator.setCoefficient(0.6f);
}

const double kPi = 3.14159265358979323846;

double magnitudeDb(const std::vector<float>& h, double frequency)
{
    // A direct DFT of h at one frequency in cycles per sample, where 0.5 is Nyquist; the squared
    // magnitude is turned into dB.
    double re = 0, im = 0;
    for (size_t n = 0; n < h.size(); n++)
    {
        re += h[n] * std::cos(2 * kPi * frequency * double(n));
        im -= h[n] * std::sin(2 * kPi * frequency * double(n));
    }
    return 10 * std::log10(re * re + im * im);
}
} // namespace

TEST(Decorrelator, StageRingsAreSizedFromTheTotalLengthAtConstruction)
{
    DecorrelatorProbe decorrelator(192000, 65536, 3);
    EXPECT_EQ(decorrelator.stageRingSizes(), (std::vector<int32_t>{32768, 32768, 16384}));
    EXPECT_EQ(decorrelator.stageDelays(), (std::vector<int32_t>{0, 0, 0}));
    // The plain delay's ring for 192000 samples rounds up to 262144, so the largest accepted delay
    // is 262143.
    decorrelator.setDelay(300000);
    EXPECT_EQ(decorrelator.getDelay(), 262143);
}

TEST(Decorrelator, StageLengthsFallAsPowersOfThree)
{
    const struct
    {
        int32_t total;
        int8_t numStages;
        std::vector<int32_t> lengths;
    } cases[] = {
        {352, 3, {150, 114, 86}},
        {384, 3, {164, 124, 94}},
        {1536, 3, {657, 499, 379}},
        {65536, 3, {28040, 21306, 16189}},
        {2879, 4, {1037, 788, 598, 454}},
        {2, 3, {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        // Rings sized for 65536 so no length here is clamped.
        DecorrelatorProbe decorrelator(16, 65536, c.numStages);
        decorrelator.setTotalLength(c.total);
        EXPECT_EQ(decorrelator.stageDelays(), c.lengths) << c.total;
    }
}

TEST(Decorrelator, StagesClampToTheRingsOfConstruction)
{
    DecorrelatorProbe decorrelator(16, 352, 3); // rings of 256, 128 and 128
    decorrelator.setTotalLength(65536);
    // Each stage clamps to its own ring size minus one.
    EXPECT_EQ(decorrelator.stageDelays(), (std::vector<int32_t>{255, 127, 127}));
}

TEST(Decorrelator, ClearEmptiesEveryStageAndTheDelay)
{
    CDecorrelator decorrelator(192000, 65536, 3);
    tuneFor48k(decorrelator);
    // Nonzero input fills every stage; afterwards 5000 zero samples, far longer than 576 plus 384,
    // would bring out anything left in any ring.
    for (int n = 0; n < 1000; n++)
    {
        float x = float(n % 7) - 3.f;
        decorrelator.process(&x);
    }
    decorrelator.clear();
    for (int n = 0; n < 5000; n++)
    {
        float x = 0.f;
        decorrelator.process(&x);
        ASSERT_EQ(x, 0.f) << n;
    }
}

TEST(Decorrelator, ImpulseStartsAfterThePlainDelayWithTheCubedCoefficient)
{
    CDecorrelator decorrelator(192000, 65536, 3);
    tuneFor48k(decorrelator);
    std::vector<float> h = impulseResponse(decorrelator, 600);
    for (int n = 0; n < 576; n++)
        ASSERT_EQ(h[n], 0.f) << n;
    // -0.216 is -(0.6 cubed): the first nonzero output comes right after the plain delay.
    EXPECT_NEAR(h[576], -0.216f, 1e-6f);
}

// An all-pass chain: the magnitude stays flat while the input's correlation with the output
// is small at every lag (for white noise the normalised cross-correlation at lag k is
// h[k] / |h|).
TEST(Decorrelator, DecorrelatesWithAFlatMagnitudeResponse)
{
    CDecorrelator decorrelator(192000, 65536, 3);
    tuneFor48k(decorrelator);
    // 32768 samples, long enough for the tail to decay so the summed energy comes close to 1.
    std::vector<float> h = impulseResponse(decorrelator, 1 << 15);

    double energy = 0, peak = 0;
    for (float v : h)
    {
        energy += double(v) * v;
        peak = std::fmax(peak, std::fabs(v));
    }
    double correlation = peak / std::sqrt(energy);
    RecordProperty("max_correlation", std::to_string(correlation));
    // Unit energy for a unit impulse is the all-pass gain of 1.
    EXPECT_NEAR(energy, 1.0, 1e-4);
    EXPECT_LT(correlation, 0.27); // 0.64^3: the impulse once round each loop

    double lowest = 1e9, highest = -1e9;
    // 199 frequencies from 0.0025 to 0.4975 cycles per sample, leaving out DC and Nyquist.
    for (int k = 1; k < 200; k++)
    {
        double db = magnitudeDb(h, 0.5 * k / 200.0);
        lowest = std::fmin(lowest, db);
        highest = std::fmax(highest, db);
    }
    RecordProperty("ripple_db", std::to_string(highest - lowest));
    EXPECT_LT(highest - lowest, 0.01);
}

// CQuantizer: word-length reduction with rectangular dither and shaped error feedback.
#include "quantizer.h"

#include "blocknoise.h"
#include "minmax.h"
#include "ringsize.h"
#include "settings.h"

#include <cmath>

namespace
{
// The error shelf: above 15 kHz where the rate leaves room for it, else around 300 Hz.
struct ShelfDesign
{
    float gainPerShaping;
    float frequency;
    float q;
};
constexpr float kHighRateFrom = 40000.f;
constexpr ShelfDesign kHighRateShelf = {-30.f, 15000.f, 1.5f};
constexpr ShelfDesign kLowRateShelf = {20.f, 300.f, 0.3f};

// 2^(bits - 1) integer steps per unit; the shift of powerOfTwoInt wraps beyond 31 bits.
float stepsPerUnit(int8_t bits)
{
    if (bits <= 2)
        return 1.f;
    return float(powerOfTwoInt(minInt(bits, 31) - 1));
}
} // namespace

CQuantizer::CQuantizer()
    : sampleRate(44100.f), wordLength(-1), shaping(0.f), scale(1.f), inverseScale(1.f),
      c1(0.f), c2(0.f), d1(0.f), d2(0.f), shapedError(0.f), state1(0.f), state2(0.f)
{
    design();
    CQuantizer::reset();
}

CQuantizer::~CQuantizer() = default;

void CQuantizer::process(float* sample)
{
    if (wordLength <= 0)
        return;
    const float scaled = *sample * scale;
    const float dither = float(BlockNoise::randomInt15() - 16384) * (1.f / 32768.f);
    const float v = scaled - shapedError;
    // The floor lowers every value by half a step on average; the error fed back is taken
    // about that half step, so the feedback sees no offset.
    const float quantised = std::floor(v + dither);
    const float error = quantised - v + 0.5f;
    shapedError = d1 * error + state1;
    state1 = d2 * error - c1 * shapedError + state2;
    state2 = -c2 * shapedError;
    *sample = quantised * inverseScale;
}

void CQuantizer::reset()
{
    shapedError = 0.f;
    state1 = 0.f;
    state2 = 0.f;
}

void CQuantizer::setWordLength(int8_t bits)
{
    if (changeTo(wordLength, bits))
        redesign();
}

void CQuantizer::setShaping(float amount)
{
    if (changeTo(shaping, amount))
        redesign();
}

void CQuantizer::setSampleRate(float rate)
{
    if (changeTo(sampleRate, clampSampleRate(rate)))
        redesign();
}

void CQuantizer::redesign()
{
    design();
    reset();
}

void CQuantizer::design()
{
    scale = stepsPerUnit(wordLength);
    inverseScale = 1.f / scale;

    // The error filter is a cookbook low shelf scaled to a leading coefficient of 1.
    const ShelfDesign& shelf = sampleRate >= kHighRateFrom ? kHighRateShelf : kLowRateShelf;
    const float gain = shelf.gainPerShaping * shaping;
    const float a = std::pow(10.f, gain / 40.f);
    const float w = 6.2831855f * shelf.frequency / sampleRate;
    const float cosW = std::cos(w);
    const float alpha = std::sin(w) / (2.f * shelf.q);
    const float k = 2.f * std::sqrt(a);

    float b0 = a * ((a + 1.f) - (a - 1.f) * cosW + k * alpha);
    float b1 = 2.f * a * ((a - 1.f) - (a + 1.f) * cosW);
    float b2 = a * ((a + 1.f) - (a - 1.f) * cosW - k * alpha);
    const float a0 = (a + 1.f) + (a - 1.f) * cosW + k * alpha;
    float a1 = -2.f * ((a - 1.f) + (a + 1.f) * cosW);
    float a2 = (a + 1.f) + (a - 1.f) * cosW - k * alpha;
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 /= a0;
    a2 /= a0;

    c1 = a1;
    c2 = a2;
    const float inverseB0 = 1.f / b0;
    d1 = -b1 * inverseB0 + c1;
    d2 = -b2 * inverseB0 + c2;
}

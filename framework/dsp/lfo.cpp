// CLFO: sine low-frequency oscillator on the parabolic sine approximation.
#include "lfo.h"

#include "fastsine.h"
#include "minmax.h"
#include "settings.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
} // namespace

CLFO::CLFO() : sampleRate(44100.f), frequency(0.5f), phaseIncrement(0.f), phase(0.f)
{
    // Qualified, so the constructor plainly binds to this class's own versions.
    CLFO::update();
    CLFO::resetPhase();
}

CLFO::~CLFO() = default;

void CLFO::process(float* out)
{
    *out = fastSin(phase);
    phase += phaseIncrement;
    // One wrap per step. fastSin reduces any angle itself, so a large phase from setPhase still
    // gives the right sine while it comes down.
    if (phase > kTwoPi)
        phase -= kTwoPi;
}

void CLFO::setSampleRate(float rate)
{
    if (!changeTo(sampleRate, clampSampleRate(rate)))
        return;
    update();
    resetPhase();
}

void CLFO::setFrequency(float hz)
{
    if (changeTo(frequency, hz))
        update();
}

void CLFO::setPhase(float radians)
{
    phase = radians;
}

void CLFO::resetPhase()
{
    phase = 0.f;
}

void CLFO::update()
{
    const float nyquist = 0.5f * sampleRate;
    // Capped at Nyquist: at 44100 Hz, 30000 Hz runs at 22050, an increment of π per sample.
    phaseIncrement = minFloat(frequency, nyquist) * kTwoPi / sampleRate;
}

// CBrennow: the hum remover's processor, a DC high-pass and up to 40 notches at hum harmonics.
#include "brennow.h"

#include "denormal.h"
#include "limitsample.h"
#include "minmax.h"
#include "settings.h"

namespace
{
// 1/√2, the Q of a second-order Butterworth high-pass, flat up to its corner; the response view
// designs with the same value.
constexpr float kHighPassQ = 0.70710677f;
} // namespace

// Notches lie channel after channel, kMaxHarmonics to each; update then reset leave every filter
// designed and cleared before the first block.
CBrennow::CBrennow(int8_t numChannels)
    : CProcessor(numChannels, numChannels),
      highPass(new CDoubleBiQuad*[numChannels]),
      notches(new CDoubleBiQuad*[numChannels * kMaxHarmonics])
{
    for (int c = 0; c < numInputs; c++)
    {
        highPass[c] = new CDoubleBiQuad();
        for (int k = 0; k < maxHarmonics; k++)
            notches[c * maxHarmonics + k] = new CDoubleBiQuad();
    }
    CBrennow::update();
    CBrennow::reset();
}

CBrennow::~CBrennow()
{
    for (int c = 0; c < numInputs; c++)
    {
        delete highPass[c];
        for (int k = 0; k < maxHarmonics; k++)
            delete notch(c, k);
    }
    delete[] highPass;
    delete[] notches;
}

// Channel-major index: channel 1, k 2 is entry 1 × 40 + 2 = 42.
CDoubleBiQuad* CBrennow::notch(int channel, int k) const
{
    return notches[channel * maxHarmonics + k];
}

void CBrennow::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    // Settings changed since the last block are designed in once, here, before any sample is
    // filtered.
    if (designPending)
        update();
    for (int c = 0; c < numInputs; c++)
    {
        float* out = outputs[c];
        // Input is limited and guarded into the output; the filters then run on it in place.
        for (int32_t i = 0; i < frames; i++)
            out[i] = denormalGuard(limitSample(inputs[c][i]));
        highPass[c]->processBlock(out, frames);
        for (int k = 0; k < activeHarmonics; k++)
            notch(c, k)->processBlock(out, frames);
    }
}

void CBrennow::reset()
{
    for (int c = 0; c < numInputs; c++)
    {
        highPass[c]->reset();
        for (int k = 0; k < maxHarmonics; k++)
            notch(c, k)->reset();
    }
}

void CBrennow::update()
{
    designPending = false;
    for (int c = 0; c < numInputs; c++)
    {
        highPass[c]->reset();
        designHighPass(c);
        for (int k = 0; k < maxHarmonics; k++)
        {
            notch(c, k)->reset();
            designNotch(c, k);
        }
    }
}

void CBrennow::designHighPass(int channel)
{
    // Frequency as a fraction of the sample rate: 40 Hz at 48000 Hz gives about 0.00083.
    highPass[channel]->setHighPass(dcFreq / sampleRate, kHighPassQ, 0.f, false);
}

// A harmonic at or above the Nyquist frequency has nothing to remove, and a notch designed
// there would sit on the edge of stability: it stays flat.
void CBrennow::designNotch(int channel, int k)
{
    // Odd only gives harmonics 1, 3, 5…, else 1, 2, 3…; at 8000 Hz, odd k = 39 with a 65 Hz hum is
    // 5135 Hz, f ≈ 0.64, so that notch stays flat.
    float harmonic = static_cast<float>(oddOnly ? 2 * k + 1 : k + 1);
    float f = harmonic * humFreq / sampleRate;
    if (f < 0.5f)
        notch(channel, k)->setPeaking(f, gain, filterQ, 0.f, false);
    else
        notch(channel, k)->setIdentity();
}

void CBrennow::setHarmonics(int8_t count)
{
    // 55 becomes 40, while a negative count is kept and simply runs no notch.
    activeHarmonics = minChar(count, maxHarmonics);
}

void CBrennow::setHumFreq(float hz)
{
    if (changeTo(humFreq, hz))
        designPending = true;
}

void CBrennow::setDCFreq(float hz)
{
    // Limited first, so 5 Hz is stored as 10 Hz; a change redesigns at once, without clearing, and
    // the high-passes keep their state.
    if (!changeTo(dcFreq, maxFloat(hz, kMinimumDCFreq)))
        return;
    for (int c = 0; c < numInputs; c++)
        designHighPass(c);
}

void CBrennow::setGain(float dB)
{
    if (changeTo(gain, dB))
        designPending = true;
}

void CBrennow::setOddOnly(bool on)
{
    if (changeTo(oddOnly, on))
        designPending = true;
}

void CBrennow::setQ(float q)
{
    if (changeTo(filterQ, maxFloat(q, kMinimumQ)))
        designPending = true;
}

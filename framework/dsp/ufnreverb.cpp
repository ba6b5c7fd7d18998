// CUFNReverb: mono-in, stereo-out reverb: all-pass diffusers and a four-line feedback network.
#include "ufnreverb.h"

#include "blocknoise.h"
#include "clampedtrunc.h"
#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
// Each matrix row has length 2: -6 dB per circulation keeps the network's gain at the line
// gains alone.
constexpr float kMatrixDb = -6.f;
// This is 1/sqrt(2), about -3 dB, and scales each stereo output sum.
constexpr float kHalfPower = 0.70710677f;
constexpr float kBassNarrowing = 0.4f;
} // namespace

CUFNReverb::CUFNReverb()
    : lines{}, dampers{}, tailDiffuser(nullptr), inputDiffuserA(nullptr),
      inputDiffuserB(nullptr), lineOutputs{}, lineGains{}, sampleRate(44100.f), decayTime(2.f),
      dampingFrequency(2000.f), dampingSlope(0.5f), size(0.5f), tailDelay(0.001f),
      tailLength(0.5f), lineSpread(0.3f), bassNarrowing(false), earlyMix(0.25f),
      modulation(false)
{
    for (int i = 0; i < kLines; i++)
    {
        lines[i] = new CDelay(192000);
        dampers[i] = new C1LPF;
    }
    inputDiffuserA = new CDecorrelator(768, 2879, 4);
    inputDiffuserB = new CDecorrelator(1919, 2879, 3);
    tailDiffuser = new CDecorrelator(96000, 38400, 4);
    CUFNReverb::reset();
    CUFNReverb::update();
}

CUFNReverb::~CUFNReverb()
{
    for (int i = 0; i < kLines; i++)
    {
        delete lines[i];
        lines[i] = nullptr;
        delete dampers[i];
        dampers[i] = nullptr;
    }
    delete tailDiffuser;
    tailDiffuser = nullptr;
    delete inputDiffuserA;
    inputDiffuserA = nullptr;
    delete inputDiffuserB;
    inputDiffuserB = nullptr;
}

void CUFNReverb::process(float* input, float* outLeft, float* outRight)
{
    // Noise at -160 dB keeps the recirculating network from decaying into denormal numbers
    // (and settling in a denormal limit cycle) once the input falls silent.
    const float x = *input + BlockNoise::denormalNoise();
    // The two input diffusers run in series, with b diffusing a again, while the tail diffuser
    // takes the undiffused input in parallel.
    float a = x;
    inputDiffuserA->process(&a);
    float b = a;
    inputDiffuserB->process(&b);
    float t = x;
    tailDiffuser->process(&t);

    // Here y still holds the previous sample's line outputs, so the matrix feeds the network back
    // one sample later.
    const float* y = lineOutputs;
    const float* g = lineGains;
    const float mixed[kLines] = {(y[0] + y[1] + y[2] + y[3]) * g[0],
                                 (-y[0] + y[1] - y[2] + y[3]) * g[1],
                                 (-y[0] - y[1] + y[2] + y[3] + t) * g[2],
                                 (y[0] - y[1] - y[2] + y[3] + t) * g[3]};
    runLines(mixed);

    // y now holds the lines' new outputs.
    float left = (y[0] + y[1] - y[2] + y[3] + (a + b) * earlyMix) * kHalfPower;
    // Left and right use different sign patterns of the lines, and the sum and the difference of
    // the two diffusers.
    float right = (-y[0] + y[1] + y[2] + y[3] + (a - b) * earlyMix) * kHalfPower;
    if (bassNarrowing)
    {
        // The side signal is low-passed at 500 Hz. Taking 0.4 of it from left and adding 0.4 to
        // right narrows left minus right by 0.8 of that low side, leaving about a fifth of it
        // below the cutoff.
        float side = left - right;
        bassFilter.process(&side);
        left = left - kBassNarrowing * side;
        right = right + kBassNarrowing * side;
    }
    *outLeft = left;
    *outRight = right;
}

void CUFNReverb::runLines(const float* inputs)
{
    float depth = 0.f;
    if (modulation)
    {
        float sweep = 0.f;
        lfo.process(&sweep);
        // At most 1 ms, and at most half of line 3's delay, the shortest with a positive
        // spread, so no modulated delay falls below 0.
        const float limit = minFloat(0.001f * sampleRate, 0.5f * float(lines[3]->getDelay()));
        depth = (sweep + 1.f) * limit;
    }
    for (int i = 0; i < kLines; i++)
    {
        float v = inputs[i];
        if (modulation)
        {
            // Even lines lengthen by depth and odd lines shorten by it, which is why only the
            // shortening needs a limit.
            const float offset = (i % 2 == 0) ? depth : -depth;
            lines[i]->processFractional(&v, float(lines[i]->getDelay()) + offset);
        }
        else
            lines[i]->process(&v);
        // Damping sits inside the loop, so every pass through a line is filtered once more.
        dampers[i]->process(&v);
        // These values are both the next sample's matrix inputs and this sample's stereo taps.
        lineOutputs[i] = v;
    }
}

void CUFNReverb::reset()
{
    for (int i = 0; i < kLines; i++)
    {
        lineOutputs[i] = 0.f;
        dampers[i]->reset();
        lines[i]->clear();
    }
    tailDiffuser->clear();
    inputDiffuserA->clear();
    inputDiffuserB->clear();
    bassFilter.reset();
    // Restarting the LFO makes a cleared reverb begin its sweep from a fixed phase.
    lfo.resetPhase();
}

void CUFNReverb::setSampleRate(float rate)
{
    if (!changeTo(sampleRate, clampSampleRate(rate)))
        return;
    reset();
    update();
}

void CUFNReverb::setDecayTime(float seconds)
{
    // The 0.01 s floor keeps decayTime * fs in update's loss away from zero.
    if (changeTo(decayTime, maxFloat(seconds, 0.01f)))
        update();
}

void CUFNReverb::setDampingFrequency(float hz)
{
    if (changeTo(dampingFrequency, maxFloat(hz, 20.f)))
        update();
}

void CUFNReverb::setDampingSlope(float slope)
{
    if (changeTo(dampingSlope, slope))
        update();
}

void CUFNReverb::setSize(float seconds)
{
    // Size changes every line delay, so the network is cleared; a new decay time only changes
    // gains and keeps the tail.
    if (!changeTo(size, maxFloat(seconds, 0.01f)))
        return;
    reset();
    update();
}

void CUFNReverb::setTailDelay(float seconds)
{
    if (!changeTo(tailDelay, maxFloat(seconds, 1e-8f)))
        return;
    inputDiffuserA->clear();
    update();
}

void CUFNReverb::setLineSpread(float spread)
{
    if (!changeTo(lineSpread, spread))
        return;
    reset();
    update();
}

void CUFNReverb::setTailLength(float length)
{
    if (!changeTo(tailLength, length))
        return;
    // Only the tail diffuser is cleared; the lines keep ringing.
    tailDiffuser->clear();
    update();
}

void CUFNReverb::enableBassNarrowing(bool enable)
{
    if (changeTo(bassNarrowing, enable))
        update();
}

void CUFNReverb::setEarlyMix(float mix)
{
    earlyMix = mix;
}

void CUFNReverb::setModulation(bool enable)
{
    // Switching only restarts the LFO phase; the line delays stay as update set them.
    if (changeTo(modulation, enable))
        lfo.resetPhase();
}

int32_t CUFNReverb::samples(float seconds) const
{
    // For example, 0.004 s at 44100 Hz is 176.4 samples before conversion to a whole count.
    return clampedTrunc(seconds * sampleRate);
}

void CUFNReverb::update()
{
    const float fs = sampleRate;
    float weights[kLines];
    float total = 0.f;
    for (int i = 0; i < kLines; i++)
    {
        // With a spread of 0.3 the weights are 1, 0.719, 0.517 and 0.372, a total of 2.608; a
        // spread of 0 makes all four lines equal.
        weights[i] = std::pow(3.f, -float(i) * lineSpread);
        total += weights[i];
    }
    for (int i = 0; i < kLines; i++)
    {
        const float length = weights[i] * size * fs / total;
        const float lossDb = -60.f * length / (decayTime * fs) + kMatrixDb;
        lineGains[i] = std::pow(10.f, lossDb * 0.05f);
        lines[i]->setDelay(clampedTrunc(length));
        // Shorter lines are damped above higher frequencies.
        dampers[i]->setCutoff(dampingFrequency / (std::pow(weights[i], 2.f * dampingSlope) * fs));
    }

    // The two input diffusers are fixed at 4 ms and 10 ms delays within 15 ms totals, at
    // coefficient 0.5, but their sample counts follow the rate.
    inputDiffuserA->setCoefficient(0.5f);
    inputDiffuserA->setDelay(samples(0.004f));
    inputDiffuserA->setTotalLength(samples(0.015f));
    inputDiffuserB->setCoefficient(0.5f);
    inputDiffuserB->setDelay(samples(0.01f));
    inputDiffuserB->setTotalLength(samples(0.015f));
    tailDiffuser->setDelay(samples(tailDelay));
    // A tail length of 0.5 gives a diffuser total of 0.1 s.
    tailDiffuser->setTotalLength(samples(tailLength * 0.2f));
    tailDiffuser->setCoefficient(0.5f);

    // As a fraction of the rate, 500 Hz at 44100 Hz is about 0.0113.
    bassFilter.setCutoff(500.f / fs);
    lfo.setSampleRate(fs);
    lfo.setFrequency(0.7f);
}

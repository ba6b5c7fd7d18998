// CCompressor: the one-knob compressor's processor, with four detector characters and meters.
#include "compressor.h"

#include "QN_Kalvetti/fastexp.h"
#include "denormal.h"
#include "limitsample.h"
#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
float dbToAmplitude(float dB)
{
    return std::pow(10.f, dB / 20.f);
}

// Power decibels, used for thresholds since the detector works on power: 20 dB gives 100.
float dbToPower(float dB)
{
    return std::pow(10.f, dB / 10.f);
}
} // namespace

// Coefficients are set before reset, which reads the mode and feeds unity to the gain meter.
CCompressor::CCompressor(int8_t numInputs, int8_t numOutputs)
    : CProcessor(numInputs, numOutputs), sidechainHighPass(new C1HPF[numInputs])
{
    CCompressor::update();
    CCompressor::reset();
}

CCompressor::~CCompressor()
{
    delete[] sidechainHighPass;
    sidechainHighPass = nullptr;
}

void CCompressor::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    // The mode is read once per block, so one block never mixes two detectors.
    const int8_t detectorMode = mode;
    const int8_t channels = minChar(numInputs, numOutputs);
    for (int32_t s = 0; s < frames; s++)
    {
        float p = 0.f;
        for (int c = 0; c < numInputs; c++)
        {
            float x = denormalGuard(limitSample(inputs[c][s]));
            sidechainHighPass[c].process(&x);
            p += x * x;
        }
        sidechainSmoother.process(&p);
        levelMeter.process(&p, 1);
        // A one-pole follower of the power with a 0.6 second time constant, used for the
        // auto-timing floor and mode 2's blend.
        average = (average - p) * averageCoef + p;
        // Multiplying by the threshold factor puts the threshold at 1: at -20 dB the factor is
        // 100, so power 0.01 gives d = 1.
        float d = maxFloat(p, 0.5f * average * (autoTiming ? 1.f : 0.f)) * thresholdFactor;
        float gain = detect(detectorMode, d);
        // Mix 0 passes the dry input at output gain; mix 1 applies gain times make-up. The
        // unfiltered input is scaled; only the side-chain is high-passed.
        float b = ((1.f - mix) + mix * gain * makeupGain) * outGain;
        gainMeter.process(&b, 1);
        for (int c = 0; c < channels; c++)
            outputs[c][s] = inputs[c][s] * b;
    }
}

// The detector value d enters the mode's envelope; the result is the gain to apply.
float CCompressor::detect(int8_t detectorMode, float d)
{
    switch (detectorMode)
    {
    case 0:
    {
        // The gain itself is smoothed; its release heads for unity, not for the target.
        float g = gainFor(d);
        // A target at or below the envelope is approached with the attack coefficient.
        if (envelope >= g)
            envelope = (envelope - g) * attackCoef + g;
        else
            envelope = (envelope - 1.f) * releaseCoef + 1.f;
        return envelope;
    }
    case 1:
    case 2:
        // Both modes follow the detector level; mode 2 then blends in the raw detector and the
        // long-term average.
        if (d > envelope)
            envelope = (envelope - d) * attackCoef + d;
        else
            envelope = (envelope - d) * releaseCoef + d;
        if (detectorMode == 1)
            return gainFor(envelope);
        return gainFor(0.7f * envelope + 0.2f * d + 0.1f * average);
    default:
        // The release holds: the envelope falls no faster than its release coefficient.
        d = maxFloat(d, envelope * releaseCoef);
        if (d > envelope)
            envelope = (envelope - d) * attackCoef + d;
        else
            envelope = d;
        return gainFor(0.9f * envelope + 0.1f * d);
    }
}

// v^slope above the threshold, floored at the range; the offset of 16 octaves keeps
// fastExp2's argument positive for gains down to 2^-16.
float CCompressor::gainFor(float detector) const
{
    // Written this way it also catches NaN, which then gives unity.
    if (!(detector > 1.f))
        return 1.f;
    // Example: ratio 2 gives slope -0.25; detector 16, about 12 dB over, gives log2 4, then 2^15 /
    // 65536 = 0.5, so -6 dB, leaving the level 6 dB over.
    float g = fastExp2(fastLog2(detector) * slope + 16.f) / 65536.f;
    return maxFloat(g, rangeGain);
}

void CCompressor::reset()
{
    for (int c = 0; c < numInputs; c++)
        sidechainHighPass[c].reset();
    sidechainSmoother.reset();
    // Mode 0 smooths the gain itself: starting above unity would amplify the first
    // milliseconds. The level detectors start 6 dB above the threshold.
    envelope = mode == 0 ? 1.f : 4.f;
    average = 0.f;
    levelMeter.reset();
    gainMeter.reset();
    float unity = 1.f;
    gainMeter.process(&unity, 1);
}

void CCompressor::update()
{
    for (int c = 0; c < numInputs; c++)
        sidechainHighPass[c].setCutoff(sidechainFreq / sampleRate);
    float attack = attackTime;
    float release = autoTiming ? 0.12f : releaseTime;
    // Modes 1 to 3 lengthen the attack by e and shorten the release by 1/e: a 1 ms attack becomes
    // about 2.7 ms.
    if (mode > 0)
    {
        attack = attack * std::exp(1.f);
        release = release * std::exp(-1.f);
    }
    sidechainSmoother.setTimeConstant(smoothingTime, sampleRate);
    // The half turns the power detector's exponent into an amplitude one; ratio 1 gives slope 0,
    // no gain change.
    slope = (1.f - ratio) * 0.5f / ratio;
    // At 48000 Hz a 10 ms attack gives exp(-1/480), about 0.9979.
    attackCoef = std::exp(-1.f / (attack * sampleRate));
    releaseCoef = std::exp(-1.f / (release * sampleRate));
    averageCoef = std::exp(-1.f / (0.6f * sampleRate));
    levelMeter.setReleaseTime(0.25f, sampleRate, 1);
    gainMeter.setReleaseTime(0.5f, sampleRate, 1);
    levelMeter.setMinimumMode(false);
    gainMeter.setMinimumMode(true);
    // With no compression the gain meter rests at make-up times output gain.
    gainMeter.setRestLevel(makeupGain * outGain);
}

void CCompressor::setSidechainFreq(float hz)
{
    // The filters are retuned only when the limited cutoff differs from the stored one.
    if (!changeTo(sidechainFreq, maxFloat(hz, 1.f)))
        return;
    for (int c = 0; c < numInputs; c++)
        sidechainHighPass[c].setCutoff(sidechainFreq / sampleRate);
}

void CCompressor::setSmoothingTime(float seconds)
{
    if (changeTo(smoothingTime, maxFloat(seconds, 1e-8f)))
        update();
}

void CCompressor::setRatio(float newRatio)
{
    // Only the slope depends on the ratio, so no full update is needed.
    if (changeTo(ratio, maxFloat(newRatio, 1.f)))
        slope = (1.f - ratio) * 0.5f / ratio;
}

void CCompressor::setThreshold(float dB)
{
    thresholdFactor = dbToPower(-dB);
}

void CCompressor::setAttack(float seconds)
{
    if (changeTo(attackTime, maxFloat(seconds, 1e-4f)))
        update();
}

void CCompressor::setRelease(float seconds)
{
    if (changeTo(releaseTime, maxFloat(seconds, 0.001f)))
        update();
}

void CCompressor::setRange(float dB)
{
    rangeGain = dbToAmplitude(dB);
}

void CCompressor::setAutoTiming(bool on)
{
    if (changeTo(autoTiming, on))
        update();
}

void CCompressor::setMode(int8_t newMode)
{
    if (!changeTo(mode, static_cast<int8_t>(minInt(maxInt(newMode, 0), 3))))
        return;
    // The amount's attack and cutoff for the new mode come first so that update applies them;
    // reset then takes the new mode's starting envelope.
    if (amountSet)
        setAmountTiming();
    update();
    reset();
}

void CCompressor::setMix(float wet)
{
    mix = wet;
}

void CCompressor::setMakeup(float dB)
{
    makeupGain = dbToAmplitude(dB);
    gainMeter.setRestLevel(makeupGain * outGain);
}

void CCompressor::setOutGain(float dB)
{
    outGain = dbToAmplitude(dB);
    gainMeter.setRestLevel(makeupGain * outGain);
}

float CCompressor::getInputLevel()
{
    return levelMeter.readLevel();
}

float CCompressor::getGain()
{
    return gainMeter.readLevel();
}

void CCompressor::setAmount(float amountDb)
{
    autoTiming = true;
    mix = 1.f;
    amountSet = true;
    setAmountTiming();
    // Example: amount 10 gives threshold -35 dB, ratio (-15 + 35) / 10 = 2, lowest gain -10 dB and
    // make-up +10 dB; amount 0 gives ratio 1 and no compression.
    float threshold = -25.f - amountDb;
    rangeGain = dbToAmplitude(-amountDb);
    makeupGain = dbToAmplitude(amountDb);
    thresholdFactor = dbToPower(-threshold);
    ratio = (-15.f - threshold) / 10.f;
    // The fields are set directly and retuned by one update, which also applies the cutoff from
    // setAmountTiming.
    update();
}

void CCompressor::setAmountTiming()
{
    const bool pumping = mode == 3;
    // Mode 3 takes a 10 ms attack and a 150 Hz cutoff, the others 1 ms and 500 Hz; each caller
    // runs update afterwards so that they take effect.
    attackTime = pumping ? 0.01f : 0.001f;
    sidechainFreq = pumping ? 150.f : 500.f;
}

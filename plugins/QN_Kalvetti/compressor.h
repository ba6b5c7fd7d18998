// CCompressor: the one-knob compressor's processor, with four detector characters and meters.
#pragma once

#include "1lpf.h"
#include "processor.h"
#include "vu.h"

#include <cstdint>

// Per sample the high-passed inputs' summed power, smoothed, is compared with the threshold
// (1 = at the threshold) by one of four detectors, and the gain computer turns the result
// into a gain that every output channel shares, with make-up, dry/wet mix and output gain.
// Two meters follow the smoothed side-chain power and the applied gain.
class CCompressor : public CProcessor
{
public:
    CCompressor(int8_t numInputs, int8_t numOutputs);
    ~CCompressor() override;

    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void reset() override;
    void update() override;

    // Hz, at least 1.
    virtual void setSidechainFreq(float hz);
    // Seconds, at least 1e-8.
    virtual void setSmoothingTime(float seconds);
    // At least 1.
    virtual void setRatio(float ratio);
    virtual void setThreshold(float dB);
    // Seconds, at least 1e-4.
    virtual void setAttack(float seconds);
    // Seconds, at least 0.001; used while auto timing is off.
    virtual void setRelease(float seconds);
    // The lowest gain, dB.
    virtual void setRange(float dB);
    // Release fixed at 0.12 s and a detector floor of half the long-term average.
    virtual void setAutoTiming(bool on);
    // 0 "Vintage punchy", 1 "Modern punchy", 2 "Smooth rider", 3 "Pump and breath";
    // limited to 0..3. A new mode clears the detector.
    virtual void setMode(int8_t newMode);
    // Wet share, 0..1.
    virtual void setMix(float wet);
    virtual void setMakeup(float dB);
    virtual void setOutGain(float dB);
    // The smoothed side-chain power and the lowest applied gain since the previous read;
    // reading lets the meter release.
    virtual float getInputLevel();
    virtual float getGain();
    // One knob for every stage: threshold -25 dB - x, ratio (10 + x) / 10, lowest gain -x dB,
    // make-up +x dB; attack and side-chain cutoff by the mode. Once an amount is set, a new
    // mode brings its own attack and cutoff too, so the two give the same sound in either
    // order (a host restores them in index order, amount first).
    virtual void setAmount(float amountDb);

protected:
    float gainFor(float detector) const;
    float detect(int8_t detectorMode, float d);
    // The amount's attack and side-chain cutoff for the current mode.
    void setAmountTiming();

    float sidechainFreq = 10.f;
    float smoothingTime = 0.005f;
    float ratio = 1.f;
    float thresholdFactor = 1.f;
    float attackTime = 0.01f;
    float releaseTime = 0.1f;
    float rangeGain = 0.1f;
    bool autoTiming = true;
    float mix = 1.f;
    float makeupGain = 1.f;
    float outGain = 1.f;
    int8_t mode = 1;
    C1HPF* sidechainHighPass;
    C1LPF sidechainSmoother;
    float slope = 0.f;
    float attackCoef = 0.f;
    float releaseCoef = 0.f;
    float averageCoef = 0.f;
    CVu levelMeter;
    CVu gainMeter;
    float envelope = 4.f;
    float average = 0.f;
    bool amountSet = false;
};

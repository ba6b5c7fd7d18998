// CUFNReverb: mono-in, stereo-out reverb: all-pass diffusers and a four-line feedback network.
#pragma once

#include "1lpf.h"
#include "decorrelator.h"
#include "delay.h"
#include "lfo.h"

// Two diffusers give the early, stereo part; a third, after a pre-delay, feeds four delay
// lines mixed by a 4x4 matrix of +-1, each damped by a one-pole low-pass and optionally
// modulated by the LFO. The rings are sized for 192000 Hz; longer settings are clamped.
class CUFNReverb
{
public:
    CUFNReverb();
    virtual ~CUFNReverb();
    CUFNReverb(const CUFNReverb&) = delete;
    CUFNReverb& operator=(const CUFNReverb&) = delete;

    // One sample; the input is read, not changed.
    virtual void process(float* input, float* outLeft, float* outRight);
    virtual void reset();
    // Clamps to 22050..192000 Hz; a change clears the reverb.
    virtual void setSampleRate(float rate);
    // Seconds to fall by 60 dB, at least 0.01.
    virtual void setDecayTime(float seconds);
    // Damping corner of the longest line, at least 20 Hz; shorter lines are damped higher.
    virtual void setDampingFrequency(float hz);
    // How far apart the lines' damping corners spread.
    virtual void setDampingSlope(float slope);
    // The four line delays add up to this many seconds, at least 0.01; clears the reverb.
    virtual void setSize(float seconds);
    // Pre-delay of the network input in seconds, at least 1e-8.
    virtual void setTailDelay(float seconds);
    // How unequal the line lengths are; clears the reverb.
    virtual void setLineSpread(float spread);
    // Total all-pass length of the network input's diffuser, in units of 0.2 s.
    virtual void setTailLength(float length);
    // Narrows the side signal below 500 Hz.
    virtual void enableBassNarrowing(bool enable);
    // Level of the diffused input in the output; takes effect on the next sample.
    virtual void setEarlyMix(float mix);
    // Lets the LFO sweep the line delays by up to 1 ms.
    virtual void setModulation(bool enable);
    virtual void update();

private:
    static constexpr int kLines = 4;

    void runLines(const float* inputs);
    int32_t samples(float seconds) const;

    CDelay* lines[kLines];
    C1LPF* dampers[kLines];
    CDecorrelator* tailDiffuser;
    CDecorrelator* inputDiffuserA;
    CDecorrelator* inputDiffuserB;
    C1LPF bassFilter;
    CLFO lfo;
    float lineOutputs[kLines];
    float lineGains[kLines];
    float sampleRate;
    float decayTime;
    float dampingFrequency;
    float dampingSlope;
    float size;
    float tailDelay;
    float tailLength;
    float lineSpread;
    bool bassNarrowing;
    float earlyMix;
    bool modulation;
};

// CBrennow: the hum remover's processor, a DC high-pass and up to 40 notches at hum harmonics.
#pragma once

#include "doublebiquad.h"
#include "processor.h"

#include <cstdint>

// Each channel runs through its DC high-pass and then through the first activeHarmonics
// notches, lowest harmonic first: on every harmonic of the hum, or on the odd ones only.
// All 40 notches of a channel are designed whatever the count, so changing it is instant.
class CBrennow : public CProcessor
{
public:
    explicit CBrennow(int8_t numChannels);
    ~CBrennow() override;

    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    // Clears every filter, the notches not running included.
    void reset() override;
    // Redesigns and clears every filter.
    void update() override;

    // At most 40; a count below 1 leaves only the DC high-pass. Takes effect with the next
    // block, without touching any filter.
    virtual void setHarmonics(int8_t count);
    // A new hum frequency, gain, odd-only setting or Q redesigns and clears every filter
    // (update) at the start of the next block, once for all the changes before it.
    virtual void setHumFreq(float hz);
    // At least kMinimumDCFreq. Redesigns the high-passes and keeps every state.
    virtual void setDCFreq(float hz);
    // Gain of every notch at its centre, dB.
    virtual void setGain(float dB);
    virtual void setOddOnly(bool on);
    // At least kMinimumQ.
    virtual void setQ(float q);

    static constexpr int8_t kMaxHarmonics = 40;
    static constexpr float kMinimumQ = 0.1f;
    static constexpr float kMinimumDCFreq = 10.f;

protected:
    CDoubleBiQuad* notch(int channel, int k) const;
    void designHighPass(int channel);
    void designNotch(int channel, int k);

    float humFreq = 50.f;
    float dcFreq = 40.f;
    float gain = 0.f;
    CDoubleBiQuad** highPass;
    CDoubleBiQuad** notches;
    int8_t activeHarmonics = 6;
    const int8_t maxHarmonics = kMaxHarmonics;
    float filterQ = 10.f;
    bool oddOnly = false;
    // A change since the last update that the next block's update takes in.
    bool designPending = false;
};

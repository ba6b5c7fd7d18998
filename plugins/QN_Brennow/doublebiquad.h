// CDoubleBiQuad: a CBiQuad whose sample loop runs on double-precision coefficients and state.
#pragma once

#include "biquad.h"

#include <cstdint>

// The hum remover's narrow notches sit at a few hundredths of the sample rate with Q up to
// 1000: rounded to single precision, their coefficients move the centre and the depth
// collapses (a -40 dB notch at 50 Hz reaches only -22 dB at 96 kHz). The designs are
// CBiQuad's own; only the running filter is kept in double precision.
class CDoubleBiQuad final : public CBiQuad
{
public:
    CDoubleBiQuad();
    ~CDoubleBiQuad() override = default;

    void reset() override;
    void process(float* x) override;
    // The whole block in place, one sample after the other.
    virtual void processBlock(float* samples, int32_t frames);
    void normaliseCoefficients() override;

private:
    double state1 = 0.0, state2 = 0.0;
    double n0 = 1.0, n1 = 0.0, n2 = 0.0;
    double d1 = 0.0, d2 = 0.0;
};

// CBiQuad: second-order IIR filter with the cookbook designs, K-weighting and power response.
#pragma once

// Designs are computed in double precision and kept unnormalised (for the power response);
// the sample loop runs in single precision, transposed direct form II, on the coefficients
// divided by a0. Re-designing never touches the state: owners reset it when they need to.
// Frequencies are normalised to the sample rate (0.5 is Nyquist), gains are in dB, and
// `invert` flips the polarity of the whole filter.
class CBiQuad
{
public:
    CBiQuad();
    virtual ~CBiQuad() = default;

    virtual void reset();
    // One sample, in place.
    virtual void process(float* x);
    virtual void setGain(float gainDb, bool invert);
    virtual void setLowPass(float f, float q, float gainDb, bool invert);
    virtual void setHighPass(float f, float q, float gainDb, bool invert);
    virtual void setLowShelf(float f, float shelfDb, float q, float gainDb, bool invert);
    virtual void setHighShelf(float f, float shelfDb, float q, float gainDb, bool invert);
    virtual void setPeaking(float f, float peakDb, float q, float gainDb, bool invert);
    virtual void setAllPass(float f, float q, float gainDb, bool invert);
    // A bell whose gain at the Nyquist frequency follows the analogue prototype instead of
    // being pinned to 0 dB by the bilinear transform. Polarity is not inverted.
    virtual void setPeakingMatched(float f, float peakDb, float q, float gainDb, bool invert);
    // The two stages of the loudness K-weighting filter; the rate is clamped to
    // 22050..192000 Hz.
    virtual void setKWeightingShelf(float rate);
    virtual void setKWeightingHighPass(float rate);
    // |H|^2 of the current design at the normalised frequency f.
    virtual float getPowerResponse(float f);
    virtual void normaliseCoefficients();
    virtual void setIdentity();

protected:
    void setDesign(double nb0, double nb1, double nb2, double na0, double na1, double na2);

    float s1, s2;
    float fa0, fa1, fa2;
    float fb0, fb1, fb2;
    double a0, a1, a2;
    double b0, b1, b2;
};

// CDoubleBiQuad: a CBiQuad whose sample loop runs on double-precision coefficients and state.
#include "doublebiquad.h"

CDoubleBiQuad::CDoubleBiQuad()
{
    // The base constructor's identity design could not reach this class's override.
    CDoubleBiQuad::normaliseCoefficients();
}

void CDoubleBiQuad::reset()
{
    CBiQuad::reset();
    state1 = 0.0;
    state2 = 0.0;
}

void CDoubleBiQuad::process(float* x)
{
    processBlock(x, 1);
}

void CDoubleBiQuad::processBlock(float* samples, int32_t frames)
{
    double z1 = state1, z2 = state2;
    for (int32_t i = 0; i < frames; i++)
    {
        double in = samples[i];
        double y = n0 * in + z1;
        z1 = n1 * in - d1 * y + z2;
        z2 = n2 * in - d2 * y;
        samples[i] = static_cast<float>(y);
    }
    state1 = z1;
    state2 = z2;
}

void CDoubleBiQuad::normaliseCoefficients()
{
    CBiQuad::normaliseCoefficients();
    double k = 1.0 / a0;
    n0 = b0 * k;
    n1 = b1 * k;
    n2 = b2 * k;
    d1 = a1 * k;
    d2 = a2 * k;
}

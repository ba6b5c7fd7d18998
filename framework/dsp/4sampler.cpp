// C4Sampler: the fixed 8th-order elliptic low-pass for 4x up- and down-sampling, in double precision.
#include "4sampler.h"

namespace
{
// Corner just below the base rate's Nyquist frequency (0.125 of the oversampled rate): -18 dB
// there, below -99 dB from 0.2 up. A recursion this steep needs 64-bit coefficients and state.
constexpr double kNumerator[] = {
    0.00019799807055127, 4.297439465302e-05,  0.00044235076093905,
    0.0002555457686793,  0.00050429603854275, 0.0002555457686793,
    0.00044235076093905, 4.297439465302e-05,  0.00019799807055127};
constexpr double kDenominator[] = {
    1.0,               -6.00369463398624,  16.64208259259215,
    -27.6246193548176, 29.91578410273104,  -21.59219537835597,
    10.13069385382602, -2.82391234804594,  0.35824320008474};
} // namespace

C4Sampler::C4Sampler() : kind(2)
{
    for (int k = 0; k < kTaps; k++)
    {
        numerator[k] = kNumerator[k];
        denominator[k] = kDenominator[k];
    }
    C4Sampler::reset();
}

C4Sampler::~C4Sampler() = default;

void C4Sampler::upsample(float* in, float* out)
{
    for (int i = 0; i < 4; i++)
        filter(in, out + i);
}

void C4Sampler::downsample(float* in, float* out)
{
    for (int i = 0; i < 4; i++)
        filter(in + i, out);
}

void C4Sampler::reset()
{
    for (double& s : state)
        s = 0.0;
}

void C4Sampler::filter(float* in, float* out)
{
    const double x = *in;
    const double y = numerator[0] * x + state[1];
    state[0] = y;
    for (int k = 1; k < kTaps - 1; k++)
        state[k] = numerator[k] * x - denominator[k] * y + state[k + 1];
    state[kTaps - 1] = numerator[kTaps - 1] * x - denominator[kTaps - 1] * y;
    *out = float(y);
}

int32_t C4Sampler::getKind()
{
    return kind;
}

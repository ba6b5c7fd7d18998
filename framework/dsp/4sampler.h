// C4Sampler: the fixed 8th-order elliptic low-pass for 4x up- and down-sampling, in double precision.
#pragma once

#include <cstdint>

class C4Sampler
{
public:
    C4Sampler();
    virtual ~C4Sampler();

    // One held input value gives four filtered outputs.
    virtual void upsample(float* in, float* out);
    // Four inputs go through the filter; only the last filtered value remains in *out.
    virtual void downsample(float* in, float* out);
    virtual void reset();
    // One sample through the filter.
    virtual void filter(float* in, float* out);
    virtual int32_t getKind();

private:
    static constexpr int kTaps = 9;

    double numerator[kTaps];
    double denominator[kTaps];
    // state[0] is the last output; state[1..8] the transposed-direct-form memory.
    double state[kTaps];
    int32_t kind;
};

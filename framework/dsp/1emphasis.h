// C1Emphasis: the first-order emphasis filter, the exact inverse of a C1LPF of the same cutoff.
#pragma once

class C1Emphasis
{
public:
    C1Emphasis() = default;
    virtual ~C1Emphasis() = default;

    // y = a * x + b * x_prev
    virtual void process(float* sample);
    // f is the cutoff over the sample rate; values below 1e-8 count as 1e-8.
    virtual void setCutoff(float f);
    virtual void setTimeConstant(float seconds, float sampleRate);
    virtual void reset();

protected:
    float inputGain = 1.f;
    float previousGain = 0.f;
    float previousInput = 0.f;
    float cutoff = 1e18f;
};

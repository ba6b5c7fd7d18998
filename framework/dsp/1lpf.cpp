// C1LPF and C1HPF: the one-pole low-pass smoother and its complementary high-pass.
#include "1lpf.h"

#include "minmax.h"

#include <cmath>

// For example, f = 0.25 gives exp(-2 atan(0.785)) ≈ 0.264. As f falls toward 0 the radius nears 1
// and the filter slows.
float onePoleRadius(float f)
{
    return std::exp(-2.f * std::atan(3.1415927f * f));
}

void C1LPF::process(float* sample)
{
    float x = *sample;
    // Moves the state toward x by the fraction 1 - coefficient on each sample.
    state = (state - x) * coefficient + x;
    *sample = state;
}

void C1LPF::reset()
{
    state = 0.f;
}

void C1LPF::setCutoff(float f)
{
    cutoff = maxFloat(1e-8f, f);
    coefficient = onePoleRadius(cutoff);
}

void C1LPF::setTimeConstant(float seconds, float sampleRate)
{
    setCutoff(1.f / (6.2831855f * seconds * sampleRate));
}

float C1LPF::getPowerResponse(float f)
{
    // The 1e-16 keeps the division defined, and f = 0 reads 1.
    float c2 = squareFloat(cutoff);
    return c2 / (squareFloat(f) + c2 + 1e-16f);
}

void C1HPF::process(float* sample)
{
    float x = *sample;
    // The output x - state makes this output and the low-pass output of the same state add up to
    // the input.
    state = (state - x) * coefficient + x;
    *sample = x - state;
}

float C1HPF::getPowerResponse(float f)
{
    return 1.f - C1LPF::getPowerResponse(f);
}

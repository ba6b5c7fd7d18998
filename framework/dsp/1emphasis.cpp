// C1Emphasis: the first-order emphasis filter, the exact inverse of a C1LPF of the same cutoff.
#include "1emphasis.h"

#include "1lpf.h"
#include "minmax.h"

void C1Emphasis::process(float* sample)
{
    float x = *sample;
    *sample = inputGain * x + previousGain * previousInput;
    previousInput = x;
}

// (x[n] - d x[n-1]) / (1 - d): unity gain at DC and the zero where the low-pass has its pole.
void C1Emphasis::setCutoff(float f)
{
    cutoff = maxFloat(1e-8f, f);
    float d = onePoleRadius(cutoff);
    inputGain = 1.f / (1.f - d);
    previousGain = -d * inputGain;
}

void C1Emphasis::setTimeConstant(float seconds, float sampleRate)
{
    setCutoff(1.f / (6.2831855f * seconds * sampleRate));
}

void C1Emphasis::reset()
{
    previousInput = 0.f;
}

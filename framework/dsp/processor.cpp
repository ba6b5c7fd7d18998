// CProcessor: the base of each plug-in's audio processor (channels, sample rate, reset, update).
#include "processor.h"

#include "minmax.h"
#include "settings.h"

#include <cmath>

CProcessor::CProcessor(int8_t numInputs, int8_t numOutputs)
    : numInputs(numInputs), numOutputs(numOutputs), sampleRate(44100.f)
{
    // The qualified calls run this class's own empty reset and update; while the constructor runs,
    // a subclass's overrides could not be reached anyway.
    CProcessor::reset();
    CProcessor::update();
}

CProcessor::~CProcessor()
{
    numInputs = 0;
    numOutputs = 0;
}

void CProcessor::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    // Only the channels both sides have are copied; with 2 inputs and 1 output, only channel 0 is
    // copied.
    int8_t channels = minChar(numInputs, numOutputs);
    for (int8_t c = 0; c < channels; c++)
        for (int32_t i = 0; i < frames; i++)
            outputs[c][i] = inputs[c][i];
}

void CProcessor::setSampleRate(float rate)
{
    if (!std::isfinite(rate))
        return;
    float clamped = clampSampleRate(rate);
    // The comparison is made after clamping, so asking for 10000 Hz and then 20000 Hz stores 22050
    // once, and the second call does nothing.
    if (clamped == sampleRate)
        return;
    sampleRate = clamped;
    update();
    reset();
}

float CProcessor::getSampleRate()
{
    return sampleRate;
}

// CProcessor: the base of each plug-in's audio processor (channels, sample rate, reset, update).
#pragma once

#include <cstdint>

class CProcessor
{
public:
    CProcessor(int8_t numInputs, int8_t numOutputs);
    virtual ~CProcessor();
    CProcessor(const CProcessor&) = delete;
    CProcessor& operator=(const CProcessor&) = delete;

    // Passes channel c of the inputs to channel c of the outputs for the channels both have.
    virtual void processReplacing(float** inputs, float** outputs, int32_t frames);
    virtual void reset() {}
    // Clamps to 22050..192000 Hz and, when the rate changed, runs update() then reset().
    // A rate that is not a finite number is ignored.
    virtual void setSampleRate(float rate);
    virtual float getSampleRate();
    virtual void update() {}

protected:
    int8_t numInputs;
    int8_t numOutputs;
    float sampleRate;
};

// CDunmara: two virtual microphones, each a mix of an XY pair's capsules at an angle.
#include "dunmara.h"

#include <cmath>

CDunmara::CDunmara(int8_t numInputs, int8_t numOutputs)
    : CProcessor(numInputs, numOutputs), cosGains(nullptr), sinGains(nullptr), soloIndex(-1),
      mixBuffer(nullptr)
{
    cosGains = new float[numOutputs];
    sinGains = new float[numOutputs];
    mixBuffer = new float[numOutputs];
    for (int8_t i = 0; i < numOutputs; i++)
        CDunmara::setMicAngle(0.f, i);
    CDunmara::reset();
}

CDunmara::~CDunmara()
{
    delete[] cosGains;
    delete[] sinGains;
    delete[] mixBuffer;
    cosGains = sinGains = mixBuffer = nullptr;
}

void CDunmara::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    // Read once: the setter may switch solo from another thread while a block runs.
    const int8_t heard = soloIndex;
    if (heard < 0)
        mix(inputs, outputs, frames);
    else
        solo(heard, inputs, outputs, frames);
}

// A whole frame is mixed before it is written, so an output may share an input's buffer.
void CDunmara::mix(float** inputs, float** outputs, int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
    {
        for (int8_t j = 0; j < numOutputs; j++)
        {
            mixBuffer[j] = cosGains[j] * inputs[0][i];
            mixBuffer[j] = sinGains[j] * inputs[1][i] + mixBuffer[j];
        }
        for (int8_t j = 0; j < numOutputs; j++)
            outputs[j][i] = mixBuffer[j];
    }
}

// Output 0 may share a buffer with either input: both are read before it is written.
void CDunmara::solo(int8_t heard, float** inputs, float** outputs, int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
    {
        float right = inputs[1][i];
        outputs[0][i] = cosGains[heard] * inputs[0][i];
        outputs[0][i] = sinGains[heard] * right + outputs[0][i];
        for (int8_t j = 1; j < numOutputs; j++)
            outputs[j][i] = outputs[0][i];
    }
}

void CDunmara::reset()
{
    for (int8_t i = 0; i < numOutputs; i++)
        mixBuffer[i] = 0.f;
}

void CDunmara::setMicAngle(float radians, int8_t index)
{
    if (index < 0 || index >= numOutputs)
        return;
    const float turned = radians + 0.78539819f;
    cosGains[index] = std::cos(turned);
    sinGains[index] = std::sin(turned);
}

void CDunmara::setSolo(int8_t index)
{
    if (index >= numOutputs)
        return;
    soloIndex = index < 0 ? -1 : index;
}

// CDunmara: two virtual microphones, each a mix of an XY pair's capsules at an angle.
#pragma once

#include "processor.h"

// Output i is virtual microphone i: cos(angle + pi/4) x input 0 + sin(angle + pi/4) x input 1,
// so -pi/4 hears the left capsule alone, +pi/4 the right one, 0 their sum and +-pi/2 their
// difference. With solo, one virtual microphone is heard on every output.
class CDunmara : public CProcessor
{
public:
    CDunmara(int8_t numInputs, int8_t numOutputs);
    ~CDunmara() override;

    // Reads inputs 0 and 1, writes every output; inputs and outputs may share buffers.
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void reset() override;
    // Radians, 0 straight ahead, negative to the left. An index outside the outputs does
    // nothing.
    virtual void setMicAngle(float radians, int8_t index);
    // A negative index switches solo off; an index at or above the output count does nothing.
    virtual void setSolo(int8_t index);

protected:
    float* cosGains;
    float* sinGains;
    int8_t soloIndex;
    float* mixBuffer;

private:
    void mix(float** inputs, float** outputs, int32_t frames);
    void solo(int8_t heard, float** inputs, float** outputs, int32_t frames);
};

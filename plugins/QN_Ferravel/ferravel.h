// CFerravel: places each input as a source by azimuth and elevation and widens it.
#pragma once

#include "cccpanner.h"
#include "decorrelator.h"
#include "processor.h"

// Each input runs through its own crosstalk-cancelling panner and the panned pairs of the
// active sources are summed. A width share of every active source, halved and decorrelated,
// is added to the left output and subtracted from the right one: wider, with the mono sum
// unchanged.
class CFerravel : public CProcessor
{
public:
    CFerravel(int8_t numInputs, int8_t numOutputs);
    ~CFerravel() override;

    // Writes outputs 0 and 1; inputs and outputs may share buffers.
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    void reset() override;
    void update() override;
    // Each setter ignores a source outside the inputs. Degrees are clamped to -60..60 by
    // the panner.
    virtual void setElevation(float degrees, int8_t source);
    virtual void setAzimuth(float degrees, int8_t source);
    // A source switched on or off starts again from a cleared panner.
    virtual void setActive(bool on, int8_t source);
    // The share of the source that goes into the decorrelated side signal, stored unclamped.
    virtual void setWidth(float share, int8_t source);

protected:
    bool isSource(int8_t source) const;

    CCCPanner* panners;
    bool* sourceActive;
    float* sourceWidth;
    CDecorrelator decorrelator;
};

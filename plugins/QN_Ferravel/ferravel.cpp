// CFerravel: places each input as a source by azimuth and elevation and widens it.
#include "ferravel.h"

#include "denormal.h"
#include "limitsample.h"

#include <cmath>

// Every source starts switched on and without width; the qualified reset and update run this
// class's versions and need the three arrays allocated above.
CFerravel::CFerravel(int8_t numInputs, int8_t numOutputs)
    : CProcessor(numInputs, numOutputs), panners(nullptr), sourceActive(nullptr),
      sourceWidth(nullptr), decorrelator(192000, 65536, 3)
{
    panners = new CCCPanner[numInputs];
    sourceActive = new bool[numInputs];
    sourceWidth = new float[numInputs];
    for (int8_t c = 0; c < numInputs; c++)
    {
        sourceActive[c] = true;
        sourceWidth[c] = 0.f;
    }
    CFerravel::reset();
    CFerravel::update();
}

CFerravel::~CFerravel()
{
    delete[] panners;
    delete[] sourceActive;
    delete[] sourceWidth;
    panners = nullptr;
    sourceActive = nullptr;
    sourceWidth = nullptr;
}

// Each frame reads every input sample before writing its two outputs, which lets the buffers be
// shared. Example: sources of width 0.8 and 0, both at 1, give side 0.8, halved to 0.4 before
// decorrelation.
void CFerravel::processReplacing(float** inputs, float** outputs, int32_t frames)
{
    for (int32_t s = 0; s < frames; s++)
    {
        float left = 0.f, right = 0.f, side = 0.f;
        for (int8_t c = 0; c < numInputs; c++)
        {
            if (!sourceActive[c])
                continue;
            // Limiting and the denormal guard apply to the panner's input; a switched-off source's
            // input is never read.
            float x = denormalGuard(limitSample(inputs[c][s]));
            float l = 0.f, r = 0.f;
            panners[c].process(&x, &l, &r);
            left += l;
            right += r;
            side = x * sourceWidth[c] + side;
        }
        side = denormalGuard(side) * 0.5f;
        decorrelator.process(&side);
        // Adding the side to left and taking it from right leaves left plus right as the panned
        // sum alone.
        outputs[0][s] = left + side;
        outputs[1][s] = right - side;
    }
}

void CFerravel::reset()
{
    for (int8_t c = 0; c < numInputs; c++)
        panners[c].reset();
    decorrelator.clear();
}

// The decorrelator's rings are sized for 192000 Hz at construction, so a new rate only
// retunes its lengths.
void CFerravel::update()
{
    for (int8_t c = 0; c < numInputs; c++)
        panners[c].setSampleRate(sampleRate);
    // At 48000 Hz the delay is 576 samples and the total length 384.
    decorrelator.setDelay(static_cast<int32_t>(sampleRate * 0.012f));
    decorrelator.setTotalLength(static_cast<int32_t>(sampleRate * 0.008f));
    decorrelator.setCoefficient(0.6f);
}

bool CFerravel::isSource(int8_t source) const
{
    return source >= 0 && source < numInputs;
}

void CFerravel::setElevation(float degrees, int8_t source)
{
    if (isSource(source))
        panners[source].setElevation(degrees);
}

void CFerravel::setAzimuth(float degrees, int8_t source)
{
    if (isSource(source))
        panners[source].setAzimuth(degrees);
}

void CFerravel::setActive(bool on, int8_t source)
{
    // Setting the state a source already has returns early, so it doesn't clear that source's
    // panner.
    if (!isSource(source) || sourceActive[source] == on)
        return;
    sourceActive[source] = on;
    panners[source].reset();
}

void CFerravel::setWidth(float share, int8_t source)
{
    // A NaN share would stay in the decorrelator's loops for good: it counts as no widening.
    if (isSource(source))
        sourceWidth[source] = std::isnan(share) ? 0.f : share;
}

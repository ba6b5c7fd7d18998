// CAPDelay: a Schroeder all-pass whose loop is a delay line's ring.
#include "apdelay.h"

CAPDelay::CAPDelay(int32_t length) : CDelay(length), coefficient(0.f) {}

CAPDelay::~CAPDelay() = default;

// The ring is used as a loop of exactly `delay` samples: the position wraps at the delay,
// not at the ring size, so a shortened loop takes effect after one more sample.
void CAPDelay::process(float* sample)
{
    float delayed = buffer[writePosition];
    float v = delayed * coefficient + *sample;
    *sample = delayed - coefficient * v;
    buffer[writePosition] = v;
    writePosition++;
    if (writePosition >= delay)
        writePosition = 0;
}

void CAPDelay::setCoefficient(float g)
{
    coefficient = g;
}

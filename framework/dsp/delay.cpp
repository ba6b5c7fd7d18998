// CDelay: a delay line on a power-of-two ring with integer and linearly interpolated taps.
#include "delay.h"

#include "minmax.h"
#include "ringsize.h"

#include <cmath>

// mask + 1 is the ring size; wrapping uses & mask, which needs a power of two.
CDelay::CDelay(int32_t maxLength)
    : buffer(nullptr), writePosition(0), mask(nextPowerOfTwo(maxLength + 1) - 1), delay(0)
{
    buffer = new float[mask + 1];
    CDelay::clear();
}

CDelay::~CDelay()
{
    delete[] buffer;
    buffer = nullptr;
}

void CDelay::clear()
{
    for (int32_t i = 0; i <= mask; i++)
        buffer[i] = 0.f;
    // Every read position now points at a zero.
    writePosition = 0;
}

void CDelay::processFractional(float* sample, float samples)
{
    // The position advances before the store, so writePosition always indexes the newest sample
    // and a delay of 0 returns the input itself.
    writePosition = (writePosition + 1) & mask;
    buffer[writePosition] = *sample;
    float t = static_cast<float>(writePosition) - samples;
    int32_t i = static_cast<int32_t>(std::floor(t));
    // With writePosition 5 and 2.25 samples, t = 2.75, i = 2 and w = 0.75, giving 0.25 · buffer[2]
    // + 0.75 · buffer[3]; a negative i wraps through the mask.
    float w = t - static_cast<float>(i);
    *sample = (1.f - w) * buffer[i & mask] + w * buffer[(i + 1) & mask];
}

void CDelay::processAt(float* sample, int32_t samples)
{
    writePosition = (writePosition + 1) & mask;
    buffer[writePosition] = *sample;
    *sample = buffer[(writePosition - samples) & mask];
}

void CDelay::process(float* sample)
{
    CDelay::processAt(sample, delay);
}

void CDelay::readTap(float* out, int32_t samples)
{
    *out = buffer[(writePosition - samples) & mask];
}

void CDelay::setDelay(int32_t samples)
{
    // At most mask, so the read lands one slot past the newest value, on the oldest one still in
    // the ring.
    delay = maxInt(minInt(samples, mask), 0);
}

int32_t CDelay::getDelay()
{
    return delay;
}

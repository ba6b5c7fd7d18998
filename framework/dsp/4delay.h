// C4Delay: fractional delay line on a 4x oversampled ring, interpolated through C4Sampler.
#pragma once

#include "4sampler.h"

#include <cstdint>

// Every input sample is written four times (held, then low-passed) into the ring, and read
// back with linear interpolation between oversampled values: fine, smooth delay changes.
class C4Delay
{
public:
    // The ring holds delays up to maxLength base-rate samples and a little more.
    explicit C4Delay(int32_t maxLength);
    virtual ~C4Delay();
    C4Delay(const C4Delay&) = delete;
    C4Delay& operator=(const C4Delay&) = delete;

    virtual void reset();
    // As process, at the given delay in base-rate samples instead of the set one.
    virtual void processFractional(float* sample, float samples);
    // Writes the sample, then reads it back from the set delay ago.
    virtual void process(float* sample);
    // Reads without writing, `samples` base-rate samples before the newest value; any delay
    // is read modulo the ring.
    virtual void readFractional(float* out, float samples);
    // Clamped to 0..(ring size - 1) / 4, so the read never reaches past the oldest value.
    virtual void setDelay(float samples);
    virtual float getDelay();

private:
    void write(float* sample);

    float* buffer;
    int32_t writePosition;
    int32_t mask;
    float delay;
    C4Sampler sampler;
};

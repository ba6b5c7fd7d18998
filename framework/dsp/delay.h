// CDelay: a delay line on a power-of-two ring with integer and linearly interpolated taps.
#pragma once

#include <cstdint>

class CDelay
{
public:
    // The ring holds every delay from 0 to maxLength samples.
    explicit CDelay(int32_t maxLength);
    virtual ~CDelay();
    CDelay(const CDelay&) = delete;
    CDelay& operator=(const CDelay&) = delete;

    // Empties the ring; the set delay stays.
    virtual void clear();
    // Writes the sample, then reads it back linearly interpolated from `samples` ago.
    virtual void processFractional(float* sample, float samples);
    // Writes the sample, then reads it back from `samples` ago (taken modulo the ring).
    virtual void processAt(float* sample, int32_t samples);
    // Writes the sample, then reads it back from the set delay ago.
    virtual void process(float* sample);
    // Reads without writing; 0 is the sample written last.
    virtual void readTap(float* out, int32_t samples);
    // Clamps to 0..ring size - 1.
    virtual void setDelay(int32_t samples);
    virtual int32_t getDelay();

protected:
    float* buffer;
    int32_t writePosition;
    int32_t mask;
    int32_t delay;
};

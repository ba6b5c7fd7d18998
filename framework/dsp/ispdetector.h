// CISPDetector: inter-sample (true) peak of one channel by 4x polyphase interpolation.
#pragma once

#include <cstdint>

// Every input sample adds four points of a 4x oversampled signal (the sample five back and
// the three points interpolated before it) to a running maximum that readPeak empties.
class CISPDetector
{
public:
    CISPDetector();
    virtual ~CISPDetector() = default;

    // The sample is read, not changed.
    virtual void process(float* x);
    virtual void reset();
    // The largest magnitude since the last read.
    virtual float readPeak();
    // How many samples the examined point lags the newest input.
    virtual int32_t getLatency();

private:
    static constexpr int kTaps = 12;
    // Cleared here too, so that a detector is never read uninitialised.
    float history[kTaps] = {};
    float peak = 0.f;
    int32_t latency;
};

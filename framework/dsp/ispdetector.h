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
    // The same as process and readPeak for every sample in turn: peaks[i] receives what
    // readPeak would return after samples[i]. Many samples at once run several times
    // faster, with identical results.
    virtual void processAndRead(const float* samples, float* peaks, int32_t count);

private:
    static constexpr int kTaps = 12;
    static constexpr int kChunk = 64;

    void processChunk(const float* samples, float* peaks, int32_t count);

    // h0 (the newest sample) first. Cleared here too, so that a detector is never read
    // uninitialised.
    float history[kTaps] = {};
    float peak = 0.f;
    int32_t latency;
};

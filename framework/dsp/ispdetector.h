// CISPDetector: inter-sample (true) peak of one channel by 4x interpolation.
#pragma once

#include "ispcoefficients.h"

#include <cstdint>

// Every input sample adds four points of a 4x oversampled signal (a sample and the three
// points interpolated before it, a quarter, half and three quarters of the way from the
// sample before) to a running maximum that readPeak empties. The half-way points come from
// the samples, the quarter points from the samples and half-way points together: two
// half-way steps cost about half of what direct quarter-phase tables of the same accuracy
// would.
class CISPDetector
{
public:
    CISPDetector() = default;
    virtual ~CISPDetector() = default;

    // The sample is read, not changed.
    virtual void process(float* x);
    virtual void reset();
    // The largest magnitude since the last read.
    virtual float readPeak();
    // How many samples the examined sample lags the newest input.
    virtual int32_t getLatency();
    // The same as process and readPeak for every sample in turn: peaks[i] receives what
    // readPeak would return after samples[i]. Many samples at once run several times
    // faster, with identical results.
    virtual void processAndRead(const float* samples, float* peaks, int32_t count);

private:
    static constexpr int kChunk = 64;
    static constexpr int32_t kLatency = kSampleHalfwayPairs + kDoubledHalfwayPairs / 2 - 1;
    // What the half-way points of the next samples reach back to, oldest first: samples,
    // and the doubled stream of samples and half-way points.
    static constexpr int kSampleHistory = 2 * kSampleHalfwayPairs - 1;
    static constexpr int kDoubledHistory = 2 * kDoubledHalfwayPairs - 1;

    void processChunk(const float* samples, float* peaks, int32_t count);

    // Cleared here too, so that a detector is never read uninitialised.
    float sampleHistory[kSampleHistory] = {};
    float doubledHistory[kDoubledHistory] = {};
    float peak = 0.f;
};

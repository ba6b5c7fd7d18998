// CISPDetector: inter-sample (true) peak of one channel by 4x polyphase interpolation.
#include "ispdetector.h"

#include "minmax.h"

#include <cmath>

namespace
{
// The phase a quarter of the way from h6 to h5; read on the reversed history it gives the
// phase at three quarters.
constexpr float kQuarterPhase[12] = {
    -0.014550997f, 0.027914578f, -0.045136373f, 0.07118384f, -0.1219362f,  0.2972666f,
    0.8993716f,    -0.17531586f, 0.09138667f,   -0.05651806f, 0.035837073f, -0.020920943f};
// The half-way phase, symmetric: applied to the pairs h(k) + h(11 - k).
constexpr float kHalfPhase[6] = {-0.024993937f, 0.044881545f, -0.071428575f,
                                 0.11367792f,   -0.20413113f, 0.6339461f};
} // namespace

CISPDetector::CISPDetector() : latency(5) {}

void CISPDetector::process(float* x)
{
    float before = peak;
    float m;
    peak = 0.f;
    processChunk(x, &m, 1);
    peak = maxFloat(before, m);
}

// Every sample's three interpolations are independent of the other samples', so they are
// computed side by side across the chunk (which vectorises), each summed in its own fixed
// order, k = 0 to 11; the results are those of one sample at a time.
void CISPDetector::processChunk(const float* samples, float* peaks, int32_t count)
{
    // Oldest first: line[kTaps - 1 + i] is samples[i], before it the history; for sample
    // i, h(k) is line[kTaps - 1 + i - k] and h(11 - k) is line[i + k].
    float line[kTaps - 1 + kChunk];
    for (int k = 0; k < kTaps - 1; k++)
        line[kTaps - 2 - k] = history[k];
    for (int32_t i = 0; i < count; i++)
        line[kTaps - 1 + i] = samples[i];

    float quarter[kChunk], half[kChunk], threeQuarters[kChunk];
    for (int32_t i = 0; i < count; i++)
        quarter[i] = half[i] = threeQuarters[i] = 0.f;
    for (int k = 0; k < kTaps; k++)
        for (int32_t i = 0; i < count; i++)
        {
            quarter[i] += kQuarterPhase[k] * line[kTaps - 1 + i - k];
            threeQuarters[i] += kQuarterPhase[k] * line[i + k];
        }
    for (int k = 0; k < kTaps / 2; k++)
        for (int32_t i = 0; i < count; i++)
            half[i] += kHalfPhase[k] * (line[kTaps - 1 + i - k] + line[i + k]);

    for (int32_t i = 0; i < count; i++)
    {
        float m = std::fabs(line[i + kTaps / 2]);
        m = maxFloat(m, std::fabs(quarter[i]));
        m = maxFloat(m, std::fabs(half[i]));
        m = maxFloat(m, std::fabs(threeQuarters[i]));
        peaks[i] = maxFloat(peak, m);
        peak = 0.f;
    }
    for (int k = 0; k < kTaps; k++)
        history[k] = line[kTaps - 2 + count - k];
}

void CISPDetector::processAndRead(const float* samples, float* peaks, int32_t count)
{
    for (int32_t done = 0; done < count; done += kChunk)
        processChunk(samples + done, peaks + done, minInt(count - done, kChunk));
}

void CISPDetector::reset()
{
    for (float& h : history)
        h = 0.f;
    peak = 0.f;
}

float CISPDetector::readPeak()
{
    float result = peak;
    peak = 0.f;
    return result;
}

int32_t CISPDetector::getLatency()
{
    return latency;
}

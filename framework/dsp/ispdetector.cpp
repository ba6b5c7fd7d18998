// CISPDetector: inter-sample (true) peak of one channel by 4x interpolation.
#include "ispdetector.h"

#include "minmax.h"

#include <cmath>

namespace
{
// The quarter points of an interval start from the sample that begins it.
static_assert(kDoubledHalfwayPairs % 2 == 0, "the doubled stream's reach must be whole samples");

// out[i] = the point half-way between line[i + Pairs - 1] and line[i + Pairs]. Every point is
// summed in the same order, pair 0 first, so the results do not depend on how the samples
// were divided into chunks. The points side by side vectorise; taking the pairs a few at a
// time keeps each running sum in a register meanwhile.
template <int Pairs>
void interpolateHalfway(const float* line, const float (&weights)[Pairs], float* out, int32_t count)
{
    constexpr int kGroup = Pairs < 6 ? Pairs : 6;
    static_assert(Pairs % kGroup == 0, "the pairs come in whole groups");
    for (int32_t i = 0; i < count; i++)
        out[i] = 0.f;
    for (int first = 0; first < Pairs; first += kGroup)
        for (int32_t i = 0; i < count; i++)
        {
            float sum = out[i];
            for (int k = first; k < first + kGroup; k++)
                sum += weights[k] * (line[i + Pairs - 1 - k] + line[i + Pairs + k]);
            out[i] = sum;
        }
}
} // namespace

void CISPDetector::process(float* x)
{
    float before = peak;
    float m;
    peak = 0.f;
    processChunk(x, &m, 1);
    peak = maxFloat(before, m);
}

void CISPDetector::processChunk(const float* samples, float* peaks, int32_t count)
{
    float line[kSampleHistory + kChunk];
    for (int k = 0; k < kSampleHistory; k++)
        line[k] = sampleHistory[k];
    for (int32_t i = 0; i < count; i++)
        line[kSampleHistory + i] = samples[i];
    float halves[kChunk];
    interpolateHalfway(line, kSampleHalfway, halves, count);

    // Each sample followed by the half-way point after it.
    float doubled[kDoubledHistory + 2 * kChunk];
    for (int k = 0; k < kDoubledHistory; k++)
        doubled[k] = doubledHistory[k];
    for (int32_t i = 0; i < count; i++)
    {
        doubled[kDoubledHistory + 2 * i] = line[i + kSampleHalfwayPairs - 1];
        doubled[kDoubledHistory + 2 * i + 1] = halves[i];
    }
    float quarters[2 * kChunk];
    interpolateHalfway(doubled, kDoubledHalfway, quarters, 2 * count);

    // Sample i completes an interval of the doubled stream: from the sample at interval[-1]
    // by quarters[2i], the half-way point interval[0] and quarters[2i + 1] to the examined
    // sample interval[1].
    for (int32_t i = 0; i < count; i++)
    {
        const float* interval = doubled + 2 * i + kDoubledHalfwayPairs;
        float m = std::fabs(interval[1]);
        m = maxFloat(m, std::fabs(quarters[2 * i]));
        m = maxFloat(m, std::fabs(interval[0]));
        peaks[i] = maxFloat(m, std::fabs(quarters[2 * i + 1]));
    }
    peaks[0] = maxFloat(peak, peaks[0]);
    peak = 0.f;
    for (int k = 0; k < kSampleHistory; k++)
        sampleHistory[k] = line[count + k];
    for (int k = 0; k < kDoubledHistory; k++)
        doubledHistory[k] = doubled[2 * count + k];
}

void CISPDetector::processAndRead(const float* samples, float* peaks, int32_t count)
{
    for (int32_t done = 0; done < count; done += kChunk)
        processChunk(samples + done, peaks + done, minInt(count - done, kChunk));
}

void CISPDetector::reset()
{
    for (float& h : sampleHistory)
        h = 0.f;
    for (float& h : doubledHistory)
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
    return kLatency;
}

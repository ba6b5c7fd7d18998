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
    for (int k = kTaps - 1; k > 0; k--)
        history[k] = history[k - 1];
    history[0] = *x;

    float quarter = 0.f, half = 0.f, threeQuarters = 0.f;
    for (int k = 0; k < kTaps; k++)
    {
        quarter += kQuarterPhase[k] * history[k];
        threeQuarters += kQuarterPhase[k] * history[kTaps - 1 - k];
    }
    for (int k = 0; k < kTaps / 2; k++)
        half += kHalfPhase[k] * (history[k] + history[kTaps - 1 - k]);

    float m = std::fabs(history[5]);
    m = maxFloat(m, std::fabs(quarter));
    m = maxFloat(m, std::fabs(half));
    m = maxFloat(m, std::fabs(threeQuarters));
    peak = maxFloat(peak, m);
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

// CAnalogVu: needle-meter ballistics: two cascaded one-pole smoothers and a slower fall.
#include "analogvu.h"

#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
// The single-precision value of the classic needle's rise time: 99 % of a step in 0.22 s.
constexpr float kDefaultRiseTime = 0.065144174f;
// After one fall time the reading has decayed to 1/e, about 37 %, of its last peak, unless the
// smoothed signal holds it up.
constexpr float kDefaultFallTime = 0.5f;
// Floor for both times, so the divisions in setTimes never see zero.
constexpr float kShortestTime = 1e-8f;
} // namespace

CAnalogVu::CAnalogVu()
{
    // Placeholder rate and a decimation of 1 until the owner calls setTimes with real values.
    CAnalogVu::setTimes(kDefaultRiseTime, kDefaultFallTime, 44100.f, 1);
    CAnalogVu::reset();
}

void CAnalogVu::reset()
{
    smoothed1 = 0.f;
    smoothed2 = 0.f;
    level.store(0.f, std::memory_order_relaxed);
}

void CAnalogVu::process(float* samples, int32_t count)
{
    const float c = smoothingCoefficient;
    float current = level.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < count; i++)
    {
        smoothed1 = std::fabs(samples[i]) * (1.f - c) + smoothed1 * c;
        smoothed2 = smoothed2 * c + (1.f - c) * smoothed1;
        // The reading jumps straight up to the smoothed value, but otherwise only shrinks by
        // decayFactor on each fed sample.
        current = maxFloat(current * decayFactor, smoothed2);
    }
    level.store(current, std::memory_order_relaxed);
}

float CAnalogVu::getLevel() const
{
    return level.load(std::memory_order_relaxed);
}

void CAnalogVu::setTimes(float riseTime, float fallTime, float sampleRate, int32_t decimation)
{
    const float rate = clampSampleRate(sampleRate);
    const float rise = maxFloat(riseTime, kShortestTime);
    const float fall = maxFloat(fallTime, kShortestTime);
    const float samplesPerStep = static_cast<float>(decimation);
    // At the defaults with 44100 Hz, the smoother's time constant is 0.5 · 0.065144174 · 44100 ≈
    // 1436.4 samples, so c ≈ exp(-1/1436.4) ≈ 0.999304.
    smoothingCoefficient = std::exp(-samplesPerStep / (0.5f * rise * rate));
    // At 0.5 s and 44100 Hz this is exp(-1/22050) ≈ 0.9999546 per sample.
    decayFactor = std::exp(-samplesPerStep / (fall * rate));
}

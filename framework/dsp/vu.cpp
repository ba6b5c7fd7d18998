// CVu: peak (or minimum) meter ballistics: instant attack, hold until read, then release.
#include "vu.h"

#include "minmax.h"
#include "settings.h"

#include <cmath>

namespace
{
// Peak mode stops releasing once the level is at or below this floor, and minimum mode never
// stores less, so the multiplying steps never start from zero.
constexpr float kFloor = 1e-8f;
} // namespace

CVu::CVu() : minimumMode(false)
{
    CVu::setReleaseTime(0.5f, 44100.f, 1);
    CVu::setRestLevel(1.f);
    CVu::reset();
}

void CVu::reset()
{
    // Peak mode rests at the floor and minimum mode at the rest level, so the first sample beyond
    // either registers at once.
    level.store(minimumMode ? restLevel : kFloor, std::memory_order_relaxed);
    armed.store(false, std::memory_order_relaxed);
}

void CVu::process(float* samples, int32_t count)
{
    float current = level.load(std::memory_order_relaxed);
    bool release = armed.load(std::memory_order_relaxed);
    bool newExtreme = false;
    for (int32_t i = 0; i < count; i++)
    {
        float a = std::fabs(samples[i]);
        // A new extreme cancels release for the rest of the block; until a read arms it again, the
        // level only holds or moves further out.
        if (minimumMode ? current > a : a > current)
        {
            current = minimumMode ? maxFloat(a, kFloor) : a;
            release = false;
            newExtreme = true;
        }
        else if (release && minimumMode && restLevel > current)
            current = minFloat(current * growthFactor, restLevel);
        else if (release && !minimumMode && current > kFloor)
            current = current * releaseFactor;
    }
    level.store(current, std::memory_order_relaxed);
    // Only a new extreme disarms: a read that arrived meanwhile must not be undone.
    if (newExtreme)
        armed.store(false, std::memory_order_relaxed);
}

void CVu::setReleaseTime(float seconds, float rate, int32_t decimation)
{
    float r = clampSampleRate(rate);
    float t = maxFloat(kFloor, seconds);
    float d = r / static_cast<float>(decimation);
    // For 0.5 s at 44100 Hz, the factor is exp(-1/22050), about 0.99995, so the level falls by a
    // factor of e every 0.5 s.
    releaseFactor = std::exp(-1.f / (t * d));
    growthFactor = std::exp(1.f / (t * d));
}

void CVu::setMinimumMode(bool minimum)
{
    if (minimum == minimumMode)
        return;
    minimumMode = minimum;
    reset();
}

void CVu::setRestLevel(float value)
{
    restLevel = value;
}

float CVu::readLevel()
{
    // The meter is armed before loading, so the level just returned is the one allowed to release.
    armed.store(true, std::memory_order_relaxed);
    return level.load(std::memory_order_relaxed);
}

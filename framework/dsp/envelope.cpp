// CEnvelope: look-ahead peak envelope follower that delays the audio through a ring.
#include "envelope.h"

#include "clampedtrunc.h"
#include "minmax.h"
#include "settings.h"

#include <cmath>
#include <limits>

namespace
{
// The smallest look-ahead window, in samples.
constexpr int32_t kMinLookAhead = 44;
// The target overshoots the window peak slightly, so the smoothed envelope is at or above a
// peak by the time it leaves the ring.
constexpr float kOvershoot = 1.0106f;
// Lower bound for attack and release: it keeps sampleRate * time above zero, so -1 / (rate * time)
// stays finite. At 44100 Hz, 1e-8 s gives exp(-2268), a coefficient of 0 that follows the peak at
// once.
constexpr float kShortestTime = 1e-8f;

// One less than a power of two, with the ring size itself still an int32.
bool isRingMask(int32_t mask)
{
    // mask < max keeps mask + 1 from overflowing. 1023 & 1024 is 0, so 1023 passes, while 1000 &
    // 1001 is not 0. A mask of 0 passes too and gives a one-sample ring.
    return mask >= 0 && mask < std::numeric_limits<int32_t>::max() && (mask & (mask + 1)) == 0;
}
} // namespace

CEnvelope::CEnvelope(int32_t mask)
    : mask(isRingMask(mask) ? mask : 0), sampleRate(44100.f), lookAheadTime(0.0015f),
      attackTime(0.04f), releaseTime(0.4f), floor(1.f), lookAheadSamples(0),
      attackCoefficient(0.f), releaseCoefficient(0.f), smoothingCoefficient(0.f),
      windowPeak(1.f), holdCount(0), buffer(nullptr), writePosition(0), follower(1.f),
      smoothers{1.f, 1.f, 1.f, 1.f}
{
    // The checked member sizes the ring; the parameter of the same name may still hold the refused
    // value.
    buffer = new float[size_t(this->mask) + 1];
    // The window and coefficients are set first; reset then zeroes the ring, which new[] leaves
    // unset.
    recalculate();
    reset();
}

CEnvelope::~CEnvelope()
{
    delete[] buffer;
    buffer = nullptr;
}

float CEnvelope::at(int32_t offset) const
{
    // Once process has advanced writePosition, it indexes the oldest entry, the next to be
    // overwritten. So at(0) is the outgoing sample and at(mask) the one just written.
    return buffer[(writePosition + offset) & mask];
}

void CEnvelope::process(float* sample, float* envelope)
{
    buffer[writePosition] = *sample;
    writePosition = (writePosition + 1) & mask;

    // The sample entering the window, lookAheadSamples after the outgoing one, raised to the
    // floor.
    const float newest = maxFloat(floor, std::fabs(at(lookAheadSamples)));
    // holdCount is the peak's offset from the outgoing sample and falls by one per call. Below 0
    // the peak has left the window, so entries 0..lookAheadSamples are scanned again. The >= moves
    // the hold to the latest of equal peaks.
    if (newest >= windowPeak)
    {
        windowPeak = newest;
        holdCount = lookAheadSamples;
    }
    else if (--holdCount < 0)
        rescanWindow();

    // One-pole follower that uses the attack coefficient while the window peak is at or above it.
    // At 44100 Hz and 0.04 s that coefficient is exp(-1/1764) ≈ 0.99943.
    const float coefficient = windowPeak >= follower ? attackCoefficient : releaseCoefficient;
    follower = (follower - windowPeak) * coefficient + windowPeak;

    // The overshoot applies above the floor only: floor 1 and peak 2 give 1 + 1.0106 = 2.0106, and
    // a peak at the floor gives the floor.
    float target = (windowPeak - floor) * kOvershoot + floor;
    target = maxFloat(target, follower);
    // Four chained one-pole stages, each following the one before; the last stage is the envelope.
    for (float& stage : smoothers)
    {
        stage = (stage - target) * smoothingCoefficient + target;
        target = stage;
    }
    *envelope = smoothers[3];
    *sample = buffer[writePosition];
}

void CEnvelope::rescanWindow()
{
    windowPeak = floor;
    holdCount = lookAheadSamples;
    // Scanning oldest first with >= puts the hold on the last occurrence of the maximum, so it
    // stays longest.
    for (int32_t k = 0; k <= lookAheadSamples; k++)
    {
        const float value = std::fabs(at(k));
        if (value >= windowPeak)
        {
            windowPeak = value;
            holdCount = k;
        }
    }
}

void CEnvelope::setSampleRate(float rate)
{
    if (changeTo(sampleRate, clampSampleRate(rate)))
        recalculate();
}

void CEnvelope::setAttackTime(float seconds)
{
    if (changeTo(attackTime, maxFloat(seconds, kShortestTime)))
        recalculate();
}

void CEnvelope::setReleaseTime(float seconds)
{
    if (changeTo(releaseTime, maxFloat(seconds, kShortestTime)))
        recalculate();
}

void CEnvelope::setLookAheadTime(float seconds)
{
    if (changeTo(lookAheadTime, seconds))
        recalculate();
}

void CEnvelope::setFloor(float value)
{
    if (changeTo(floor, value))
        reset();
}

void CEnvelope::recalculate()
{
    // Rounded to the nearest sample: 44100 * 0.0015 + 0.5 = 66.65 gives 66. It is capped at mask -
    // 1, then raised to 44, so for a mask below 45 the window is 44.
    int32_t window = clampedTrunc(sampleRate * lookAheadTime + 0.5f);
    window = minInt(window, mask - 1);
    lookAheadSamples = maxInt(kMinLookAhead, window);
    attackCoefficient = std::exp(-1.f / (sampleRate * attackTime));
    releaseCoefficient = std::exp(-1.f / (sampleRate * releaseTime));
    // The time constant is a tenth of the window: 66 samples give 6.6, a coefficient of
    // exp(-1/6.6) ≈ 0.86.
    smoothingCoefficient = std::exp(-1.f / (0.1f * float(lookAheadSamples)));
}

void CEnvelope::reset()
{
    holdCount = 0;
    writePosition = 0;
    windowPeak = floor;
    follower = floor;
    for (float& stage : smoothers)
        stage = floor;
    // Zeroes all mask + 1 entries. setFloor also lands here, so a new floor discards the audio
    // still in the ring.
    for (int32_t i = 0; i <= mask; i++)
        buffer[i] = 0.f;
}

// CAnalogVu: needle-meter ballistics: two cascaded one-pole smoothers and a slower fall.
#pragma once

#include <atomic>
#include <cstdint>

// The rectified signal rises through two equal smoothers; the reading follows it up at once
// and falls back no faster than its own exponential decay. An editor may poll the reading
// from another thread: it is a relaxed atomic, so the two threads never race.
class CAnalogVu
{
public:
    CAnalogVu();
    virtual ~CAnalogVu() = default;
    CAnalogVu(const CAnalogVu&) = delete;
    CAnalogVu& operator=(const CAnalogVu&) = delete;

    virtual void reset();
    // The samples are read, not changed; a count of 0 or less does nothing.
    virtual void process(float* samples, int32_t count);
    virtual float getLevel() const;
    // Each smoother takes half the rise time as its time constant; the reading falls with
    // the fall time. `decimation` is how many input samples pass per fed sample. Keeps the
    // state.
    virtual void setTimes(float riseTime, float fallTime, float sampleRate, int32_t decimation);

private:
    float smoothed1 = 0.f;
    float smoothed2 = 0.f;
    std::atomic<float> level{0.f};
    float smoothingCoefficient = 0.f;
    float decayFactor = 0.f;
};

// CVu: peak (or minimum) meter ballistics: instant attack, hold until read, then release.
#pragma once

#include <atomic>
#include <cstdint>

// The audio thread feeds samples while an editor reads the level. A new extreme is held
// until a reader has seen it; only then may the level fall back (or, in minimum mode, rise
// back to the rest level). Level and arm flag are relaxed atomics, so the two threads never
// race; at worst one release step comes a little earlier or later.
class CVu
{
public:
    CVu();
    virtual ~CVu() = default;
    CVu(const CVu&) = delete;
    CVu& operator=(const CVu&) = delete;

    virtual void reset();
    // The samples are read, not changed.
    virtual void process(float* samples, int32_t count);
    // `decimation` is how many input samples pass per fed sample (1 when every one is fed).
    virtual void setReleaseTime(float seconds, float rate, int32_t decimation);
    virtual void setMinimumMode(bool minimum);
    virtual void setRestLevel(float value);
    // Returns the level and lets it start to release.
    virtual float readLevel();

private:
    float releaseFactor;
    float growthFactor;
    std::atomic<float> level;
    std::atomic<bool> armed;
    bool minimumMode;
    float restLevel;
};

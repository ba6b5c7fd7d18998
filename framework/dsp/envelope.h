// CEnvelope: look-ahead peak envelope follower that delays the audio through a ring.
#pragma once

#include <cstdint>

class CEnvelope
{
public:
    // mask is the ring size minus one and fixes the delay of the audio. A mask that is negative,
    // not one less than a power of two, or 2^31 - 1 (a ring size beyond int32) is refused: the
    // follower then runs on a one-sample ring, passing the audio without delay.
    explicit CEnvelope(int32_t mask);
    virtual ~CEnvelope();
    CEnvelope(const CEnvelope&) = delete;
    CEnvelope& operator=(const CEnvelope&) = delete;

    // The sample is replaced by the one delayed by mask samples; *envelope receives the smooth
    // peak envelope of the samples up to the look-ahead time ahead of it.
    virtual void process(float* sample, float* envelope);
    virtual void setSampleRate(float rate);

    void setAttackTime(float seconds);
    void setReleaseTime(float seconds);
    void setLookAheadTime(float seconds);
    // The envelope never falls below the floor; a new floor clears everything.
    void setFloor(float value);
    void recalculate();
    void reset();

private:
    // The ring entry offset samples after the oldest one.
    float at(int32_t offset) const;
    void rescanWindow();

    int32_t mask;
    float sampleRate;
    float lookAheadTime;
    float attackTime;
    float releaseTime;
    float floor;
    int32_t lookAheadSamples;
    float attackCoefficient;
    float releaseCoefficient;
    float smoothingCoefficient;
    float windowPeak;
    int32_t holdCount;
    float* buffer;
    int32_t writePosition;
    float follower;
    float smoothers[4];
};

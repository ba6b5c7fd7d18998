// CAnglePair: the two microphone angles in one atomic word, so that the pair changes whole.
#pragma once

#include <atomic>
#include <cstdint>

// Each angle as the host stored it (normalised, NaN and values beyond 0..1 included), bit for
// bit: that is what the host reads back.
struct Angles
{
    float mic[2];

    bool operator==(const Angles& other) const;
    bool operator!=(const Angles& other) const { return !(*this == other); }
};

// Two host threads may set the two angles at the same moment; whatever they do, the pair is
// always one that a single set left, never one angle of each.
class CAnglePair
{
public:
    Angles load() const;
    void store(const Angles& angles);
    // Returns the pair before.
    Angles exchange(const Angles& angles);
    // One angle, the other as it is at that moment.
    void setOne(int mic, float value);
    // One angle, only while it still holds expected, bit for bit; false when it holds another.
    bool replace(int mic, float expected, float value);

    // Whether two values are the same bits (a NaN is the NaN it was).
    static bool sameBits(float a, float b);

private:
    std::atomic<uint64_t> word{0};
};

// CAnglePair: the two microphone angles in one atomic word, so that the pair changes whole.
#pragma once

#include <atomic>
#include <cstdint>

// Each angle as the host stored it (normalised, NaN and values beyond 0..1 included), bit for
// bit: that is what the host reads back.
struct Angles
{
    float mic[2];

    bool operator==(const Angles& other) const { return pack(*this) == pack(other); }
    bool operator!=(const Angles& other) const { return !(*this == other); }

    static uint64_t pack(const Angles& angles);
    static Angles unpack(uint64_t word);
};

// Two host threads may set the two angles at the same moment; whatever they do, the pair is
// always one that a single change left, never one angle of each.
class CAnglePair
{
public:
    Angles load() const { return Angles::unpack(word.load()); }

    // Replaces the pair with change(pair) in one step, whatever other threads change
    // meanwhile, and returns the pair it replaced; change may run more than once.
    template <class Change> Angles update(Change change)
    {
        uint64_t now = word.load();
        while (!word.compare_exchange_weak(now, Angles::pack(change(Angles::unpack(now)))))
        {
        }
        return Angles::unpack(now);
    }

    // One angle, the other as it is at that moment.
    void setOne(int mic, float value);

    // Whether two values are the same bits (a NaN is the NaN it was).
    static bool sameBits(float a, float b);

private:
    std::atomic<uint64_t> word{0};
};

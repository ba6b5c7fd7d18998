// CChangeQueue: changes that any thread makes, handed in order to the audio thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// A bounded list of (what, value) pairs. Any number of threads add to it; one thread, the
// audio thread, takes them out in the order they were added. Neither side waits, locks or
// allocates: a full list refuses the change, and the adder must keep it some other way.
class CChangeQueue
{
public:
    struct Change
    {
        int32_t what;
        float value;
    };

    // Room for capacity changes, rounded up to a power of two.
    explicit CChangeQueue(int32_t capacity);
    CChangeQueue(const CChangeQueue&) = delete;
    CChangeQueue& operator=(const CChangeQueue&) = delete;

    // Any thread. False when the list is full.
    bool push(int32_t what, float value);
    // The audio thread only. The oldest change not yet taken; false when there is none, or
    // when the oldest is still being added (it comes next time).
    bool pop(Change& change);

private:
    struct Cell
    {
        std::atomic<uint32_t> sequence;
        Change change;
    };

    const uint32_t mask;
    std::unique_ptr<Cell[]> cells;
    std::atomic<uint32_t> addPosition{0};
    uint32_t takePosition = 0;
};

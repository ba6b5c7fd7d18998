// CChangeQueue: changes that any thread makes, handed in order to the audio thread.
#include "changequeue.h"

namespace
{
uint32_t roundUpToPowerOfTwo(int32_t capacity)
{
    uint32_t size = 1;
    while (size < static_cast<uint32_t>(capacity > 1 ? capacity : 1))
        size <<= 1;
    return size;
}
} // namespace

// Each cell's sequence tells whose turn it is: equal to a position, the cell is free for the
// adder that claims that position; one more, it holds that position's change for the taker.
CChangeQueue::CChangeQueue(int32_t capacity)
    : mask(roundUpToPowerOfTwo(capacity) - 1), cells(new Cell[mask + 1])
{
    for (uint32_t i = 0; i <= mask; i++)
    {
        cells[i].sequence.store(i, std::memory_order_relaxed);
        cells[i].change = {0, 0.f};
    }
}

bool CChangeQueue::push(int32_t what, float value)
{
    uint32_t position = addPosition.load(std::memory_order_relaxed);
    for (;;)
    {
        Cell& cell = cells[position & mask];
        const uint32_t sequence = cell.sequence.load(std::memory_order_acquire);
        const int32_t lead = static_cast<int32_t>(sequence - position);
        if (lead < 0)
            return false; // the taker has not emptied this cell yet: full
        if (lead > 0)
        {
            position = addPosition.load(std::memory_order_relaxed); // another adder got it
            continue;
        }
        if (addPosition.compare_exchange_weak(position, position + 1,
                                              std::memory_order_relaxed))
        {
            cell.change = {what, value};
            cell.sequence.store(position + 1, std::memory_order_release);
            return true;
        }
    }
}

bool CChangeQueue::pop(Change& change)
{
    Cell& cell = cells[takePosition & mask];
    if (cell.sequence.load(std::memory_order_acquire) != takePosition + 1)
        return false;
    change = cell.change;
    cell.sequence.store(takePosition + mask + 1, std::memory_order_release);
    takePosition++;
    return true;
}

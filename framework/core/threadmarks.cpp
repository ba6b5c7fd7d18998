// CThreadMarks: which threads are inside a stretch of code now, asked by the thread itself.
#include "threadmarks.h"

#include "os/currentthread.h"

// Claims the first free place by swapping 0 for the caller's identity; the compare-exchange lets
// only one of two racing threads win a place, and the loser moves on to the next. When all kPlaces
// are taken, place stays null and taken() reports false.
CThreadMarks::Mark::Mark(CThreadMarks& marks)
{
    const uintptr_t self = currentThreadId();
    for (std::atomic<uintptr_t>& candidate : marks.places)
    {
        uintptr_t free = 0;
        if (candidate.compare_exchange_strong(free, self, std::memory_order_relaxed))
        {
            place = &candidate;
            return;
        }
    }
}

// Only a mark that won a place frees it, by writing 0 back so that another thread can claim it.
CThreadMarks::Mark::~Mark()
{
    if (place)
        place->store(0, std::memory_order_relaxed);
}

bool CThreadMarks::holdsCallingThread() const
{
    const uintptr_t self = currentThreadId();
    for (const std::atomic<uintptr_t>& place : places)
        if (place.load(std::memory_order_relaxed) == self)
            return true;
    return false;
}

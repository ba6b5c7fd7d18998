// CThreadMarks: which threads are inside a stretch of code now, asked by the thread itself.
#pragma once

#include <atomic>
#include <cstdint>

// A thread marks itself on entering the stretch and asks, deeper in its own call stack (a
// host's callback that calls back in), whether it is inside. Any number of threads at once;
// no lock, no allocation, no system call, so the audio thread may ask too. A thread that finds
// every place taken stays unmarked, and the stretch must then be skipped.
class CThreadMarks
{
public:
    static constexpr int kPlaces = 8;

    // Marks the calling thread while it lives, when a place was free.
    class Mark
    {
    public:
        explicit Mark(CThreadMarks& marks);
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

        bool taken() const { return place != nullptr; }

    private:
        std::atomic<uintptr_t>* place = nullptr;
    };

    // Whether the calling thread holds a mark.
    bool holdsCallingThread() const;

private:
    // The marked threads' identities; 0 where a place is free. Each thread reads and writes
    // only its own identity, so the order of other memory does not matter.
    std::atomic<uintptr_t> places[kPlaces] = {};
};

// CThreadMarks: a mark holds for its own thread only and while it lives; with every place held,
// a further thread stays unmarked.
#include "threadmarks.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

TEST(ThreadMarks, AMarkHoldsForItsOwnThreadWhileItLives)
{
    CThreadMarks marks;
    EXPECT_FALSE(marks.holdsCallingThread());
    {
        // The mark lives only until the end of this block, so the last check sees it released.
        const CThreadMarks::Mark mark(marks);
        ASSERT_TRUE(mark.taken());
        EXPECT_TRUE(marks.holdsCallingThread());
        bool heldElsewhere = true;
        // heldElsewhere starts true, so the check passes only if the other thread actually answers
        // false.
        std::thread([&] { heldElsewhere = marks.holdsCallingThread(); }).join();
        EXPECT_FALSE(heldElsewhere);
    }
    EXPECT_FALSE(marks.holdsCallingThread());
}

TEST(ThreadMarks, WithEveryPlaceHeldAFurtherThreadStaysUnmarked)
{
    CThreadMarks marks;
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0, taken = 0;
    bool leave = false;
    std::vector<std::thread> holders;
    // One holder per place; each keeps its mark alive by blocking on `changed` until `leave` is
    // set.
    for (int i = 0; i < CThreadMarks::kPlaces; i++)
        holders.emplace_back([&] {
            const CThreadMarks::Mark mark(marks);
            std::unique_lock<std::mutex> lock(mutex);
            arrived++;
            // Counted under the mutex, so the main thread reads both counts consistently.
            taken += mark.taken() ? 1 : 0;
            changed.notify_all();
            changed.wait(lock, [&] { return leave; });
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Once every holder has arrived, every place is held by a live mark.
        changed.wait(lock, [&] { return arrived == CThreadMarks::kPlaces; });
    }
    EXPECT_EQ(taken, CThreadMarks::kPlaces);
    {
        // A mark made while every place is held is not taken, and the calling thread stays
        // unmarked.
        const CThreadMarks::Mark mark(marks);
        EXPECT_FALSE(mark.taken());
        EXPECT_FALSE(marks.holdsCallingThread());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // `leave` is set under the lock before notifying, so no holder can miss the wake-up.
        leave = true;
    }
    changed.notify_all();
    for (std::thread& holder : holders)
        holder.join();
    // The holders are joined, so their marks are gone and a new mark finds a free place.
    const CThreadMarks::Mark mark(marks);
    EXPECT_TRUE(mark.taken()) << "the places are free again";
}

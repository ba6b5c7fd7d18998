// CChangeQueue: order, a full queue, reuse of its cells, and several threads adding at once.
#include "changequeue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
std::vector<CChangeQueue::Change> takeAll(CChangeQueue& queue)
{
    // Pops until pop reports the queue empty and returns the changes in the order they came out.
    std::vector<CChangeQueue::Change> taken;
    CChangeQueue::Change change;
    while (queue.pop(change))
        taken.push_back(change);
    return taken;
}
} // namespace

TEST(ChangeQueue, ChangesComeOutInTheOrderTheyWentIn)
{
    CChangeQueue queue(8);
    for (int32_t i = 0; i < 5; i++)
        ASSERT_TRUE(queue.push(i % 2, 0.25f * float(i)));
    const std::vector<CChangeQueue::Change> taken = takeAll(queue);
    ASSERT_EQ(taken.size(), 5u);
    for (int32_t i = 0; i < 5; i++)
    {
        EXPECT_EQ(taken[i].what, i % 2);
        EXPECT_EQ(taken[i].value, 0.25f * float(i));
    }
    CChangeQueue::Change change;
    EXPECT_FALSE(queue.pop(change)) << "empty";
}

TEST(ChangeQueue, AFullQueueRefusesUntilTheAudioThreadTakes)
{
    CChangeQueue queue(5); // room for 8
    for (int32_t i = 0; i < 8; i++)
        ASSERT_TRUE(queue.push(i, 0.f));
    // The ninth push is refused while all 8 cells hold changes.
    EXPECT_FALSE(queue.push(8, 0.f));
    CChangeQueue::Change change;
    // Taking one change frees one cell, so the next push fits and the one after is refused again.
    ASSERT_TRUE(queue.pop(change));
    EXPECT_EQ(change.what, 0);
    EXPECT_TRUE(queue.push(9, 0.f));
    EXPECT_FALSE(queue.push(10, 0.f));
    std::vector<int32_t> order;
    for (const CChangeQueue::Change& c : takeAll(queue))
        order.push_back(c.what);
    // The changes 8 and 10 were refused and never stored; 9 fills the freed cell behind 7.
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 9}));
}

TEST(ChangeQueue, CellsAreReusedForeverInOrder)
{
    // With 4 cells and 0 to 4 pushes a round, the positions wrap round the cells many times over
    // the 1000 rounds.
    CChangeQueue queue(4);
    int32_t next = 0, expected = 0;
    for (int round = 0; round < 1000; round++)
    {
        // A refused push does not advance `next`, so that number is tried again in a later round
        // and the expected sequence has no gaps.
        for (int i = 0; i < round % 5; i++)
            if (queue.push(next, 0.f))
                next++;
        for (const CChangeQueue::Change& c : takeAll(queue))
            ASSERT_EQ(c.what, expected++);
    }
    // Every accepted change was taken exactly once.
    EXPECT_EQ(expected, next);
}

// Three host threads add while the audio thread takes: every change arrives once, and each
// thread's changes in the order that thread made them.
TEST(ChangeQueue, SeveralThreadsAddWhileOneTakes)
{
    constexpr int kThreads = 3, kEach = 20000;
    // 64 cells against 60000 changes, so the adders meet a full queue again and again.
    CChangeQueue queue(64);
    std::vector<std::thread> adders;
    for (int t = 0; t < kThreads; t++)
        adders.emplace_back([&queue, t] {
            // Each push is retried, yielding between tries, until it is accepted, so no value is
            // dropped.
            for (int i = 0; i < kEach; i++)
                while (!queue.push(t, float(i)))
                    std::this_thread::yield();
        });
    // Checked once the adders are joined: a failure while they run would end the program.
    std::vector<std::vector<float>> takenFrom(kThreads);
    for (std::vector<float>& values : takenFrom)
        values.reserve(kEach);
    int taken = 0;
    // The main thread is the only one that takes; it loops until all 60000 changes have arrived.
    while (taken < kThreads * kEach)
    {
        CChangeQueue::Change change;
        if (!queue.pop(change))
        {
            std::this_thread::yield();
            continue;
        }
        // `what` is the adder's index t, so it selects that thread's list; values are kept in the
        // order they arrived.
        takenFrom[change.what].push_back(change.value);
        taken++;
    }
    for (std::thread& adder : adders)
        adder.join();
    for (int t = 0; t < kThreads; t++)
    {
        ASSERT_EQ(takenFrom[t].size(), size_t(kEach)) << "thread " << t;
        // Each thread's list must read 0 to kEach - 1 in order: nothing lost, nothing twice, none
        // reordered.
        for (int i = 0; i < kEach; i++)
            ASSERT_EQ(takenFrom[t][i], float(i)) << "thread " << t;
    }
}

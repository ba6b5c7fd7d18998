// inRoundsTogether: threads that start each round of their work at the same moment, so that
// they truly run at once even on a busy machine with few cores.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs turn(thread, round) on `threads` threads, round after round; each round opens for all
// of them at once, and after(round) runs on the calling thread once every thread has done it.
// The threads wait for a round by spinning, so that none of them starts late; the calling
// thread sleeps meanwhile, so that it takes no processor from them.
inline void inRoundsTogether(int threads, int rounds, const std::function<void(int, int)>& turn,
                             const std::function<void(int)>& after)
{
    std::atomic<int> opened{-1};
    std::mutex lock;
    std::condition_variable finished;
    int done = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++)
        workers.emplace_back([&, t] {
            for (int round = 0; round < rounds; round++)
            {
                while (opened.load() != round)
                    std::this_thread::yield();
                turn(t, round);
                const std::lock_guard<std::mutex> hold(lock);
                done++;
                finished.notify_one();
            }
        });
    for (int round = 0; round < rounds; round++)
    {
        opened = round;
        {
            std::unique_lock<std::mutex> hold(lock);
            finished.wait(hold, [&] { return done == threads * (round + 1); });
        }
        after(round);
    }
    for (std::thread& worker : workers)
        worker.join();
}

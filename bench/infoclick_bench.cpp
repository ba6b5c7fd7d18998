// What an info click costs while the host holds memory: the click on the window thread, and
// the 256-frame blocks that the host's audio thread processes meanwhile (a measurement to run
// by hand: each run starts 40 openers and holds 2 GB for a few seconds).
#include "myvstplugin.h"
#include "os/addressopener.h"
#include "realtime.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int32_t kAudioBlock = 256;
constexpr double kLateBlockMs = 5.0;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// xdg-open, first in the search path while it lives, is a program that does nothing.
class HarmlessOpener
{
public:
    HarmlessOpener()
    {
        char pattern[] = "/tmp/qn_bench_opener_XXXXXX";
        folder = mkdtemp(pattern);
        program = folder + "/xdg-open";
        if (symlink("/bin/true", program.c_str()) != 0)
            std::abort();
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    }
    ~HarmlessOpener()
    {
        setenv("PATH", savedPath.c_str(), 1);
        unlink(program.c_str());
        rmdir(folder.c_str());
    }
    HarmlessOpener(const HarmlessOpener&) = delete;
    HarmlessOpener& operator=(const HarmlessOpener&) = delete;

private:
    std::string folder;
    std::string program;
    std::string savedPath;
};

// Memory that the host holds, every page of it written.
class HeldMemory
{
public:
    explicit HeldMemory(size_t bytes) : size(bytes)
    {
        if (size == 0)
            return;
        memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            std::abort();
        std::memset(memory, 1, size);
    }
    ~HeldMemory()
    {
        if (size != 0)
            munmap(memory, size);
    }
    HeldMemory(const HeldMemory&) = delete;
    HeldMemory& operator=(const HeldMemory&) = delete;

private:
    size_t size;
    void* memory = nullptr;
};

// The host's audio thread: every 256 frames at 48 kHz it has QN_Kalvetti process a block in
// buffers allocated beforehand, at real-time priority where the system grants it, and keeps
// the longest block and the count of those over 5 ms.
class AudioThread
{
public:
    AudioThread()
        : plugin(benchHost, 2, 2, Kalvetti::kNumPrograms, Kalvetti::kNumParams),
          left(kAudioBlock), right(kAudioBlock)
    {
        plugin.setSampleRate(float(kBenchRate));
        plugin.setParameter(Kalvetti::kAmount, 0.5f);
        for (int32_t i = 0; i < kAudioBlock; i++)
            left[i] = right[i] = 0.1f * std::sin(0.0654f * float(i));
        thread = std::thread([this] { run(); });
        sched_param priority{};
        priority.sched_priority = 80;
        realTime = pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &priority) == 0;
    }
    ~AudioThread() { stop(); }
    AudioThread(const AudioThread&) = delete;
    AudioThread& operator=(const AudioThread&) = delete;

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    // What it measured, to be read once it has stopped.
    bool realTime = false;
    double longestMs = 0;
    int blocks = 0;
    int lateBlocks = 0;

private:
    void run()
    {
        float* channels[] = {left.data(), right.data()};
        const long periodNs = long(1e9 * kAudioBlock / kBenchRate);
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        while (!stopping)
        {
            next.tv_nsec += periodNs;
            if (next.tv_nsec >= 1000000000L)
            {
                next.tv_nsec -= 1000000000L;
                next.tv_sec++;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            const Clock::time_point start = Clock::now();
            plugin.processReplacing(channels, channels, kAudioBlock);
            const double ms = millisecondsSince(start);
            longestMs = std::max(longestMs, ms);
            blocks++;
            lateBlocks += ms > kLateBlockMs;
        }
    }

    Kalvetti::CMyVSTPlugin plugin;
    std::vector<float> left;
    std::vector<float> right;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Each iteration is one click, timed by hand; the host's idle between clicks lets the audio
// thread process blocks between them, as it does between a user's clicks.
void InfoClick(benchmark::State& state)
{
    const HarmlessOpener opener;
    const HeldMemory held(size_t(state.range(0)) << 20);
    AudioThread audio;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(openAddress("https://example.org/"));
        state.SetIterationTime(millisecondsSince(start) / 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    audio.stop();
    state.counters["longest_block_ms"] = audio.longestMs;
    state.counters["blocks_over_5ms"] = audio.lateBlocks;
    state.counters["blocks"] = audio.blocks;
    state.counters["real_time"] = audio.realTime;
}
} // namespace

BENCHMARK(InfoClick)
    ->ArgName("held_mb")
    ->Arg(0)
    ->Arg(2048)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs a stereo process function block by block (48 kHz unless told) in multiples of real time.
#pragma once

#include "aeffectx.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

constexpr double kBenchRate = 48000.0;
constexpr int32_t kBenchBlock = 512;

// A host that answers only the version query, enough to construct a plug-in class.
inline VstIntPtr VSTCALLBACK benchHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*,
                                       float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

// process(inputs, outputs, frames) runs in place on two channels of a quiet two-tone signal;
// the counter "x_realtime" is seconds of audio per second of processor time.
template <class Process>
void benchStereoRealTime(benchmark::State& state, Process process, double rate = kBenchRate)
{
    std::vector<float> toneLeft(kBenchBlock), toneRight(kBenchBlock);
    for (int32_t i = 0; i < kBenchBlock; i++)
    {
        toneLeft[i] = 0.1f * std::sin(0.0654f * float(i));
        toneRight[i] = 0.1f * std::sin(0.0131f * float(i));
    }
    std::vector<float> left(kBenchBlock), right(kBenchBlock);
    float* channels[] = {left.data(), right.data()};
    for (auto _ : state)
    {
        left = toneLeft;
        right = toneRight;
        process(channels, channels, kBenchBlock);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(
        double(state.iterations()) * kBenchBlock / rate, benchmark::Counter::kIsRate);
}

// Speed of the feedback-delay-network reverb on sound and on long silence (denormal check).
#include "ufnreverb.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

// Runs the reverb on blocks of `input`; the counter "x_realtime" is seconds of audio per
// second of processor time.
void runReverb(benchmark::State& state, CUFNReverb& reverb, const std::vector<float>& input)
{
    std::vector<float> left(kBlock), right(kBlock);
    for (auto _ : state)
    {
        for (int i = 0; i < kBlock; i++)
        {
            float x = input[i];
            reverb.process(&x, &left[i], &right[i]);
        }
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(
        double(state.iterations()) * kBlock / kRate, benchmark::Counter::kIsRate);
}

void ReverbOnSound(benchmark::State& state)
{
    CUFNReverb reverb;
    std::vector<float> tone(kBlock);
    for (int i = 0; i < kBlock; i++)
        tone[i] = 0.1f * std::sin(0.0654f * float(i));
    runReverb(state, reverb, tone);
}

// An impulse, then a minute of silence before timing starts: long enough for a network left
// to itself to sink into denormal numbers, which slow the arithmetic down.
void ReverbOnSilence(benchmark::State& state)
{
    CUFNReverb reverb;
    float left = 0.f, right = 0.f;
    for (int n = 0; n < 60 * int(kRate); n++)
    {
        float x = n == 0 ? 1.f : 0.f;
        reverb.process(&x, &left, &right);
    }
    runReverb(state, reverb, std::vector<float>(kBlock, 0.f));
}
} // namespace

BENCHMARK(ReverbOnSound);
BENCHMARK(ReverbOnSilence);

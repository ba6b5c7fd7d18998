// The loudness engine against libebur128: 2 and 6 channels at 48 kHz, true peak on and off,
// in multiples of real time.
#include "orvalis.h"

#include <benchmark/benchmark.h>
#include <ebur128.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kBlock = 480;    // a host block of 10 ms
constexpr int32_t kBlocks = 100;   // one second of programme per iteration
constexpr int32_t kPerReadout = 10; // blocks per 100 ms, how often a meter shows its values

// One second of a quiet, busy programme (a tone and noise, different on every channel),
// both planar as the plug-in gets it and interleaved as libebur128 takes it.
struct Programme
{
    explicit Programme(int channels)
        : planar(channels, std::vector<float>(kBlock * kBlocks)),
          interleaved(static_cast<size_t>(channels) * kBlock * kBlocks)
    {
        uint32_t noise = 1;
        for (int32_t i = 0; i < kBlock * kBlocks; i++)
            for (int c = 0; c < channels; c++)
            {
                noise = noise * 1664525u + 1013904223u;
                float n = static_cast<float>(noise >> 9) / 4194304.f - 1.f;
                float tone = std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(c + 1));
                planar[c][i] = 0.1f * tone + 0.02f * n;
                interleaved[static_cast<size_t>(i) * channels + c] = planar[c][i];
            }
    }

    std::vector<std::vector<float>> planar;
    std::vector<float> interleaved;
};

void reportRealTime(benchmark::State& state)
{
    state.counters["x_realtime"] = benchmark::Counter(
        double(state.iterations()) * kBlock * kBlocks / kRate, benchmark::Counter::kIsRate);
}

// The engine computes momentary, short-term, integrated loudness and range every 100 ms by
// itself; the true peak (on unless the second argument is 0) runs per sample.
void Engine(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const bool truePeak = state.range(1) != 0;
    Programme programme(channels);
    std::vector<std::vector<float>> out(channels, std::vector<float>(kBlock));
    std::vector<float*> inputs(channels), outputs(channels);
    for (int c = 0; c < channels; c++)
        outputs[c] = out[c].data();
    COrvalis engine(static_cast<int8_t>(channels));
    engine.setSampleRate(static_cast<float>(kRate));
    engine.setTruePeak(truePeak);
    for (auto _ : state)
    {
        for (int32_t b = 0; b < kBlocks; b++)
        {
            for (int c = 0; c < channels; c++)
                inputs[c] = programme.planar[c].data() + b * kBlock;
            engine.processReplacing(inputs.data(), outputs.data(), kBlock);
        }
        benchmark::DoNotOptimize(engine.getIntegrated());
        benchmark::DoNotOptimize(out[0].data());
    }
    reportRealTime(state);
}

// libebur128 in modes M, S, I, LRA and true peak, with its histogram (as the engine keeps
// one). With readouts (second argument 1) it is asked for every value every 100 ms, as a
// meter's display asks; without, it only takes the audio.
void Libebur128(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const bool readouts = state.range(1) != 0;
    Programme programme(channels);
    ebur128_state* meter = ebur128_init(static_cast<unsigned>(channels),
                                        static_cast<unsigned long>(kRate),
                                        EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I |
                                            EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK |
                                            EBUR128_MODE_HISTOGRAM);
    double value = 0.0;
    for (auto _ : state)
    {
        for (int32_t b = 0; b < kBlocks; b++)
        {
            ebur128_add_frames_float(meter, programme.interleaved.data() +
                                                static_cast<size_t>(b) * kBlock * channels,
                                     kBlock);
            if (!readouts || (b + 1) % kPerReadout != 0)
                continue;
            ebur128_loudness_momentary(meter, &value);
            ebur128_loudness_shortterm(meter, &value);
            ebur128_loudness_global(meter, &value);
            ebur128_loudness_range(meter, &value);
            for (int c = 0; c < channels; c++)
                ebur128_true_peak(meter, static_cast<unsigned>(c), &value);
        }
        benchmark::DoNotOptimize(value);
    }
    ebur128_destroy(&meter);
    reportRealTime(state);
}
} // namespace

BENCHMARK(Engine)->ArgNames({"channels", "truepeak"})->ArgsProduct({{2, 6}, {1, 0}});
BENCHMARK(Libebur128)->ArgNames({"channels", "readouts"})->ArgsProduct({{2, 6}, {0, 1}});

// QN_Dunmara's processing speed at 48 kHz stereo, with both virtual microphones and soloed; and
// what a linked angle set from the host costs the thread that sets it.
#include "myvstplugin.h"
#include "realtime.h"

namespace
{
void Dunmara48k(benchmark::State& state)
{
    Dunmara::CMyVSTPlugin plugin(benchHost, 2, 2, Dunmara::kNumPrograms, Dunmara::kNumParams);
    plugin.setSampleRate(float(kBenchRate));
    plugin.setParameter(Dunmara::kMic1Angle, 0.4f);
    plugin.setParameter(Dunmara::kSolo, float(state.range(0)));
    benchStereoRealTime(state, [&](float** in, float** out, int32_t frames) {
        plugin.processReplacing(in, out, frames);
    });
}

// Automation of one angle, with Link on, from a host that only listens: each set moves the pair
// and tells the host of the mirror. The audio thread takes the changes now and then, as between
// blocks.
void DunmaraLinkedSet(benchmark::State& state)
{
    Dunmara::CMyVSTPlugin plugin(benchHost, 2, 2, Dunmara::kNumPrograms, Dunmara::kNumParams);
    plugin.setParameter(Dunmara::kLink, 1.f);
    float left[1] = {}, right[1] = {};
    float* channels[] = {left, right};
    int set = 0;
    for (auto _ : state)
    {
        plugin.setParameter(Dunmara::kMic1Angle, float(set % 1000) / 1000.f);
        if (++set % 64 == 0)
            plugin.processReplacing(channels, channels, 1);
    }
}
} // namespace

BENCHMARK(Dunmara48k)->ArgName("solo")->Arg(0)->Arg(1);
BENCHMARK(DunmaraLinkedSet);

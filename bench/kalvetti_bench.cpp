// QN_Kalvetti's processing speed at 48 kHz stereo in each of its four modes.
#include "myvstplugin.h"
#include "realtime.h"

namespace
{
void Kalvetti48k(benchmark::State& state)
{
    Kalvetti::CMyVSTPlugin plugin(benchHost, 2, 2, Kalvetti::kNumPrograms, Kalvetti::kNumParams);
    plugin.setSampleRate(float(kBenchRate));
    plugin.setParameter(Kalvetti::kMode, float(state.range(0)) / 3.f);
    plugin.setParameter(Kalvetti::kAmount, 0.5f);
    benchStereoRealTime(state, [&](float** in, float** out, int32_t frames) {
        plugin.processReplacing(in, out, frames);
    });
}
} // namespace

BENCHMARK(Kalvetti48k)->ArgName("mode")->DenseRange(0, 3);

// QN_Brennow's processing speed at 96 kHz stereo, with the default 3 and with all 40 notches.
#include "myvstplugin.h"
#include "realtime.h"

namespace
{
void Brennow96k(benchmark::State& state)
{
    const double rate = 96000.0;
    Brennow::CMyVSTPlugin plugin(benchHost, 2, 2, Brennow::kNumPrograms, Brennow::kNumParams);
    plugin.setSampleRate(float(rate));
    plugin.setParameter(Brennow::kHumGain, 0.f);
    plugin.setParameter(Brennow::kHarmonics, float(state.range(0)) / 40.f);
    auto process = [&](float** in, float** out, int32_t frames) {
        plugin.processReplacing(in, out, frames);
    };
    benchStereoRealTime(state, process, rate);
}
} // namespace

BENCHMARK(Brennow96k)->ArgName("notches")->Arg(3)->Arg(40);

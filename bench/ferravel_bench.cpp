// QN_Ferravel's processing speed at 48 kHz stereo for a few of its presets.
#include "myvstplugin.h"
#include "realtime.h"

namespace
{
// Program 0 "Default" (pan law only), 3 "Wide base" (crosstalk cancelling), 6 "Mono far
// left" (one source).
void Ferravel48k(benchmark::State& state)
{
    Ferravel::CMyVSTPlugin plugin(benchHost, 2, 2, Ferravel::kNumPrograms, Ferravel::kNumParams);
    plugin.setSampleRate(float(kBenchRate));
    plugin.setProgram(VstInt32(state.range(0)));
    benchStereoRealTime(state, [&](float** in, float** out, int32_t frames) {
        plugin.processReplacing(in, out, frames);
    });
}
} // namespace

BENCHMARK(Ferravel48k)->ArgName("program")->Arg(0)->Arg(3)->Arg(6);

// QN_Dunmara's processing speed at 48 kHz stereo, with both virtual microphones and soloed.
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
} // namespace

BENCHMARK(Dunmara48k)->ArgName("solo")->Arg(0)->Arg(1);

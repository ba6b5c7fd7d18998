// QN_Tessaly's window at the host's idle rate, in milliseconds: per block of readings, and a
// full repaint.
#include "editoridle.h"
#include "myvstplugin.h"

namespace
{
using Window = OpenLoudnessWindow<Tessaly::CMyVSTPlugin>;

void TessalyIdlePerReading(benchmark::State& state)
{
    Window window(Tessaly::kNumChannels, Tessaly::kNumPrograms, Tessaly::kNumParams);
    benchIdlePerReading(state, window);
}

void TessalyFullRepaint(benchmark::State& state)
{
    Window window(Tessaly::kNumChannels, Tessaly::kNumPrograms, Tessaly::kNumParams);
    benchFullRepaint(state, window);
}
} // namespace

BENCHMARK(TessalyIdlePerReading)->Unit(benchmark::kMillisecond);
BENCHMARK(TessalyFullRepaint)->Unit(benchmark::kMillisecond);

// QN_Orvalis's window at the host's idle rate, in milliseconds: per block of readings with
// the bar meters or the history over 30 s and over 60 min showing, and a full repaint.
#include "editoridle.h"
#include "myvstplugin.h"

namespace
{
using Window = OpenLoudnessWindow<Orvalis::CMyVSTPlugin>;

// Graph mode 0 shows the meters, 2 the last 30 s of history, 7 the last hour.
void openInGraphMode(Window& window, int64_t mode)
{
    window.plugin.setParameter(Orvalis::kGraphMode, float(mode) / 7.f);
    window.idle();
}

// An hour of history, for the longest window to reduce, measured on the two stereo channels.
void fillAnHour(Window& window)
{
    window.plugin.setParameter(Orvalis::kChanMode, 0.5f);
    for (int i = 0; i < 36000; i++)
        window.playReading();
}

void OrvalisIdlePerReading(benchmark::State& state)
{
    Window window(Orvalis::kNumChannels, Orvalis::kNumPrograms, Orvalis::kNumParams);
    if (state.range(0) == 7)
        fillAnHour(window);
    openInGraphMode(window, state.range(0));
    benchIdlePerReading(state, window);
}

void OrvalisFullRepaint(benchmark::State& state)
{
    Window window(Orvalis::kNumChannels, Orvalis::kNumPrograms, Orvalis::kNumParams);
    openInGraphMode(window, state.range(0));
    benchFullRepaint(state, window);
}
} // namespace

// A fixed count: each run of the longest window first measures an hour of audio.
BENCHMARK(OrvalisIdlePerReading)
    ->ArgName("graph_mode")
    ->Arg(0)
    ->Arg(2)
    ->Arg(7)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OrvalisFullRepaint)->ArgName("graph_mode")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

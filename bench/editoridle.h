// What a loudness meter's window costs the host's user-interface thread: the idle calls
// for one block of new readings while the meters move (the read-outs and the paint of the
// region they changed, with cairo into an offscreen canvas), and a repaint of everything.
#pragma once

#include "aeffectx.h"
#include "audioeffectx.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/offscreencanvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

constexpr double kEditorBenchRate = 48000.0;
// The engine completes a block of readings every 100 ms.
constexpr int32_t kFramesPerReading = 4800;

// A host whose transport stands; it opens the editor on an offscreen canvas.
inline VstIntPtr VSTCALLBACK offscreenHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr,
                                           void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

// A plug-in with its window open on an offscreen canvas (the Linux editor platform linked
// in paints it with cairo), fed a tone whose level moves from block to block so that every
// reading changes the meters and read-outs.
template <class Plugin> class OpenLoudnessWindow
{
public:
    OpenLoudnessWindow(int32_t channels, int32_t numPrograms, int32_t numParams)
        : plugin(offscreenHost, channels, channels, numPrograms, numParams),
          audio(channels, std::vector<float>(kFramesPerReading)), buffers(channels)
    {
        plugin.setSampleRate(float(kEditorBenchRate));
        for (int32_t c = 0; c < channels; c++)
            buffers[c] = audio[c].data();
        ERect* rect = nullptr;
        dispatch(effEditGetRect, &rect);
        canvas.width = rect->right - rect->left;
        canvas.height = rect->bottom - rect->top;
        canvas.stride = canvas.width * 4;
        pixels.resize(size_t(canvas.stride) * size_t(canvas.height));
        canvas.pixels = pixels.data();
        dispatch(effVendorSpecific, &canvas, kOffscreenEditorIndex, kOffscreenEditorValue);
        idle();
    }
    ~OpenLoudnessWindow() { dispatch(effEditClose, nullptr); }

    // One block of the tone, at a level that moves between -30 and -10 dBFS.
    void playReading()
    {
        const float level =
            0.1f * std::pow(10.f, -0.5f * (1.f + std::sin(0.7f * float(readings))));
        for (int32_t i = 0; i < kFramesPerReading; i++)
        {
            const float sample = level * std::sin(0.13f * float(clock + i));
            for (std::vector<float>& channel : audio)
                channel[i] = sample;
        }
        plugin.processReplacing(buffers.data(), buffers.data(), kFramesPerReading);
        clock += kFramesPerReading;
        readings++;
    }
    void idle() { dispatch(effEditIdle, nullptr); }
    void redrawAll() { static_cast<AEffGUIEditor*>(plugin.getEditor())->requestRedraw(); }

    Plugin plugin;

private:
    void dispatch(VstInt32 opcode, void* ptr, VstInt32 index = 0, VstIntPtr value = 0)
    {
        AEffect* effect = plugin.getAeffect();
        effect->dispatcher(effect, opcode, index, value, ptr, 0.f);
    }

    std::vector<std::vector<float>> audio;
    std::vector<float*> buffers;
    std::vector<unsigned char> pixels;
    OffscreenCanvas canvas{};
    int64_t clock = 0;
    int64_t readings = 0;
};

// The idle calls that one block of readings costs: the first takes the readings into the
// meters and labels, the next paints what they changed. At the engine's ten blocks a second
// the time per iteration in ms is the share of one core in percent.
template <class Plugin>
void benchIdlePerReading(benchmark::State& state, OpenLoudnessWindow<Plugin>& window)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        window.playReading();
        state.ResumeTiming();
        window.idle();
        window.idle();
    }
}

// A repaint of the whole window, as after the host's window was uncovered.
template <class Plugin>
void benchFullRepaint(benchmark::State& state, OpenLoudnessWindow<Plugin>& window)
{
    window.playReading();
    window.idle();
    for (auto _ : state)
    {
        window.redrawAll();
        window.idle();
    }
}

// The editor commands: the editor drawn offscreen into a PNG file, and the editor in a window.
#include "audiofile.h"
#include "commands.h"
#include "editorwindow.h"

#include "vstgui/offscreencanvas.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Loads and prepares the plug-in and reads the input, if any, that it will play. The plug-in
// stays resumed. An empty text, or the reason.
std::string startPlugin(PluginHost& host, const std::string& path, const EditorOptions& options,
                        AudioFile& input)
{
    std::string error;
    if (!options.input.empty() && !readAudioFile(options.input, input, error))
        return error;
    if (!host.load(path))
        return host.error();
    const double rate = options.sampleRate > 0 ? options.sampleRate
                        : input.sampleRate > 0 ? input.sampleRate
                                               : 44100.0;
    error = preparePlugin(host, rate, options);
    if (!error.empty())
        return error;
    host.dispatch(effMainsChanged, 0, 1);
    const int channels = static_cast<int>(input.channels.size());
    if (channels > 0 && channels != host.effect()->numInputs)
        return options.input + " has " + std::to_string(channels) +
               " channels, the plug-in takes " + std::to_string(host.effect()->numInputs);
    return "";
}

// Plays the input through the plug-in, so that the meters have something to show. With
// the editor open, it idles about 30 times per second of audio, as a host does while it
// plays: meters that hold their extremes until they are read then show what a user sees.
void playInput(PluginHost& host, const AudioFile& input, int blockSize, bool editorOpen)
{
    if (input.channels.empty())
        return;
    const long idleInterval = std::max(1L, std::lround(host.sampleRate / 30.0));
    long nextIdle = idleInterval;
    AudioFile output;
    output.channels.assign(host.effect()->numOutputs, std::vector<float>(input.frames()));
    host.dispatch(effStartProcess);
    processAudio(host, input, output, blockSize, [&](long played) {
        if (!editorOpen || played < nextIdle)
            return;
        host.dispatch(effEditIdle);
        nextIdle += idleInterval;
    });
    host.dispatch(effStopProcess);
}

void stopPlugin(PluginHost& host)
{
    if (!host.effect())
        return;
    host.dispatch(effMainsChanged, 0, 0);
    host.close();
}

// The drawing libraries keep caches for the whole process; freed before exit, a sanitised
// build's leak check sees only real losses.
int releaseDrawingCaches(int status)
{
    cairo_debug_reset_static_data();
    FcFini();
    return status;
}

// Opens the editor on an offscreen canvas, plays the input, idles, and writes the canvas;
// empty or a reason.
std::string snapshot(PluginHost& host, const AudioFile& input, const std::string& outputPath,
                     const EditorOptions& options)
{
    ERect* rect = nullptr;
    if (!(host.effect()->flags & effFlagsHasEditor) ||
        !host.dispatch(effEditGetRect, 0, 0, &rect) || !rect)
        return "the plug-in has no editor";
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0)
        return "the plug-in's editor has no size";
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    std::vector<unsigned char> pixels(size_t(stride) * height);
    OffscreenCanvas canvas{width, height, stride, pixels.data()};
    if (host.dispatch(effVendorSpecific, kOffscreenEditorIndex, kOffscreenEditorValue, &canvas) !=
        1)
        return "the plug-in's editor cannot draw offscreen";
    playInput(host, input, options.blockSize, true);
    for (int i = 0; i < options.idleCalls; i++)
        host.dispatch(effEditIdle);
    cairo_surface_t* image = cairo_image_surface_create_for_data(
        pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    const cairo_status_t written = cairo_surface_write_to_png(image, outputPath.c_str());
    cairo_surface_destroy(image);
    host.dispatch(effEditClose);
    if (written != CAIRO_STATUS_SUCCESS)
        return "cannot write " + outputPath + ": " + cairo_status_to_string(written);
    return "";
}
} // namespace

int runSnapshot(const std::string& pluginPath, const std::string& outputPath,
                const EditorOptions& options)
{
    std::string error;
    {
        PluginHost host;
        AudioFile input;
        error = startPlugin(host, pluginPath, options, input);
        if (error.empty())
            error = snapshot(host, input, outputPath, options);
        stopPlugin(host);
    }
    return releaseDrawingCaches(error.empty() ? 0 : fail(error));
}

int runWindow(const std::string& pluginPath, const EditorOptions& options)
{
    std::string error;
    {
        PluginHost host;
        AudioFile input;
        error = startPlugin(host, pluginPath, options, input);
        if (error.empty())
            playInput(host, input, options.blockSize, false);
        EditorWindow window;
        if (error.empty() && window.open(host, host.text(effGetEffectName), error))
            window.run();
        window.close();
        stopPlugin(host);
    }
    return releaseDrawingCaches(error.empty() ? 0 : fail(error));
}

// The qnhost commands: show a plug-in, run an audio file through it.
#include "commands.h"

#include "audiofile.h"
#include "pluginhost.h"
#include "vstconfig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace
{
// The four bytes of the ID are read most significant first. For example, 0x41424344 gives "ABCD",
// and any byte outside printable ASCII becomes '?'.
std::string fourCC(VstInt32 id)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        char c = static_cast<char>((id >> shift) & 0xff);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

std::string flagNames(VstInt32 flags)
{
    // Only these six flags are named. Other set bits are not printed, and if none of these six is
    // set the result is "none".
    static const std::pair<VstInt32, const char*> kFlags[] = {
        {effFlagsHasEditor, "editor"},
        {effFlagsCanReplacing, "replacing"},
        {effFlagsProgramChunks, "chunks"},
        {effFlagsIsSynth, "synth"},
        {effFlagsNoSoundInStop, "no-sound-in-stop"},
        {effFlagsCanDoubleReplacing, "double-replacing"},
    };
    std::string names;
    for (const auto& flag : kFlags)
        if (flags & flag.first)
            names += (names.empty() ? "" : " ") + std::string(flag.second);
    return names.empty() ? "none" : names;
}

// An index when the text is all digits, otherwise the parameter of that exact name; -1 if none.
int findParameter(PluginHost& host, const std::string& nameOrIndex)
{
    const int count = host.effect()->numParams;
    // Only digits count, so "-1" or "+2" falls through to the name search.
    if (!nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string::npos)
    {
        // Too long a number saturates, so it names no parameter rather than a wrapped one.
        const long index = std::strtol(nameOrIndex.c_str(), nullptr, 10);
        // The index cannot be negative here. With 8 parameters, "3" gives 3 and "12" gives -1.
        return index < count ? static_cast<int>(index) : -1;
    }
    // Each name is fetched from the plug-in in turn, and when names repeat the lowest index wins.
    for (int i = 0; i < count; i++)
        if (host.text(effGetParamName, i) == nameOrIndex)
            return i;
    return -1;
}

bool parseValue(const std::string& text, float& value)
{
    char* end = nullptr;
    // strtof skips leading whitespace. The rest must be fully consumed, so "0.5x" fails, and inf
    // and nan are refused. An empty text is refused separately.
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(value);
}

// Selects the program and sets the parameters; an empty text on success, else the reason.
std::string applySettings(PluginHost& host, const ProcessOptions& options)
{
    // The default of -1 leaves the plug-in on whatever program it already has.
    if (options.program >= 0)
    {
        if (options.program >= host.effect()->numPrograms)
            return "no program " + std::to_string(options.program) + "; the plug-in has " +
                   std::to_string(host.effect()->numPrograms);
        host.dispatch(effSetProgram, 0, options.program);
    }
    // Settings apply in order, so a parameter given twice ends with its last value. The first bad
    // setting returns at once, and the settings before it stay applied.
    for (const auto& setting : options.settings)
    {
        int index = findParameter(host, setting.first);
        if (index < 0)
            return "no parameter named '" + setting.first + "'";
        float value = 0;
        if (!parseValue(setting.second, value))
            return "'" + setting.second + "' is not a number for " + setting.first;
        // The value is passed on unchanged, with no clamping to 0..1.
        host.setParameter(index, value);
    }
    return "";
}

} // namespace

bool loadPlugin(PluginHost& host, const std::string& path)
{
    if (host.load(path))
        return true;
    // fail's return value is dropped, because callers return 1 themselves.
    fail(host.error());
    return false;
}

void processAudio(PluginHost& host, const AudioFile& input, AudioFile& output, int blockSize,
                  const std::function<void(long)>& afterBlock)
{
    // There is one pointer per channel, re-aimed at each block's start.
    std::vector<float*> inputs(input.channels.size());
    std::vector<float*> outputs(output.channels.size());
    // The host owns its input buffers: hand the plug-in a copy it may not write back into.
    AudioFile source = input;
    // blockSize must be positive for start to advance. For example, 1000 frames with blockSize 512
    // give blocks of 512 and 488.
    for (long start = 0; start < input.frames(); start += blockSize)
    {
        VstInt32 frames = static_cast<VstInt32>(std::min<long>(blockSize, input.frames() - start));
        for (size_t c = 0; c < inputs.size(); c++)
            inputs[c] = source.channels[c].data() + start;
        // Each output channel must hold at least input.frames() samples, since each block writes
        // at the same offset as its input.
        for (size_t c = 0; c < outputs.size(); c++)
            outputs[c] = output.channels[c].data() + start;
        host.processReplacing(inputs.data(), outputs.data(), frames);
        if (afterBlock)
            afterBlock(start + frames);
    }
}

std::string preparePlugin(PluginHost& host, double sampleRate, const ProcessOptions& options)
{
    // These are set on the host before effOpen, so they are already in place at the first
    // dispatch.
    host.sampleRate = sampleRate;
    host.transport = options.playing ? PluginHost::Transport::Playing
                                     : PluginHost::Transport::Stopped;
    // The order is open, then rate, then block size, then program and parameters. The plug-in is
    // not resumed here; callers send effMainsChanged afterwards.
    host.dispatch(effOpen);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    host.dispatch(effSetBlockSize, 0, options.blockSize);
    return applySettings(host, options);
}

int fail(const std::string& message)
{
    std::cerr << "qnhost: " << message << std::endl;
    return 1;
}

int runInfo(const std::string& pluginPath)
{
    PluginHost host;
    if (!loadPlugin(host, pluginPath))
        return 1;
    AEffect* effect = host.effect();
    host.dispatch(effOpen);
    VstInt32 version = static_cast<VstInt32>(host.dispatch(effGetVendorVersion));
    std::cout << "name:       " << host.text(effGetEffectName) << "\n"
              << "vendor:     " << host.text(effGetVendorString) << "\n"
              << "product:    " << host.text(effGetProductString) << "\n"
              << "version:    " << version << "\n"
              << "unique ID:  " << fourCC(effect->uniqueID) << "\n"
              << "inputs:     " << effect->numInputs << "\n"
              << "outputs:    " << effect->numOutputs << "\n"
              << "flags:      " << flagNames(effect->flags) << "\n"
              << "category:   " << host.dispatch(effGetPlugCategory) << "\n"
              << "tail size:  " << host.dispatch(effGetTailSize) << "\n"
              << "parameters: " << effect->numParams << "\n";
    for (int i = 0; i < effect->numParams; i++)
    {
        std::printf("  %3d  %-8s  %-8s  %s\n", i, host.text(effGetParamName, i).c_str(),
                    host.text(effGetParamLabel, i).c_str(),
                    host.text(effGetParamDisplay, i).c_str());
    }
    // stdout is flushed after each run of printf lines, before cout writes again.
    std::fflush(stdout);
    std::cout << "programs:   " << effect->numPrograms << "\n";
    for (int i = 0; i < effect->numPrograms; i++)
        std::printf("  %3d  %s\n", i, host.text(effGetProgramNameIndexed, i).c_str());
    std::fflush(stdout);
    std::cout << "capabilities:\n";
    for (const CanDoEntry& entry : kCanDoDefaults)
    {
        // effCanDo takes the text in ptr. An answer above 0 means yes, below 0 means no, and 0 is
        // shown as "?".
        VstIntPtr answer = host.dispatch(effCanDo, 0, 0, const_cast<char*>(entry.text));
        std::printf("  %-20s %s\n", entry.text, answer > 0 ? "yes" : answer < 0 ? "no" : "?");
    }
    std::fflush(stdout);
    return 0;
}

int runProcess(const std::string& pluginPath, const std::string& inputPath,
               const std::string& outputPath, const ProcessOptions& options)
{
    AudioFile input;
    std::string error;
    if (!readAudioFile(inputPath, input, error))
        return fail(error);
    PluginHost host;
    if (!loadPlugin(host, pluginPath))
        return 1;
    AEffect* effect = host.effect();
    // The file's channel count must equal the plug-in's input count exactly.
    if (static_cast<int>(input.channels.size()) != effect->numInputs)
        return fail(inputPath + " has " + std::to_string(input.channels.size()) +
                    " channels, the plug-in takes " + std::to_string(effect->numInputs));

    // A sampleRate option overrides the file's rate for the plug-in, but the output file keeps the
    // input's rate.
    const double rate = options.sampleRate > 0 ? options.sampleRate : input.sampleRate;
    error = preparePlugin(host, rate, options);
    if (!error.empty())
        return fail(error);

    AudioFile output;
    output.sampleRate = input.sampleRate;
    // There is one output channel per plug-in output, each as long as the input.
    output.channels.assign(effect->numOutputs, std::vector<float>(input.frames()));
    // Resume and start-process bracket processAudio and are undone in the reverse order.
    host.dispatch(effMainsChanged, 0, 1);
    host.dispatch(effStartProcess);
    processAudio(host, input, output, options.blockSize);
    host.dispatch(effStopProcess);
    host.dispatch(effMainsChanged, 0, 0);
    host.close();
    if (!writeAudioFile(outputPath, output, error))
        return fail(error);
    return 0;
}

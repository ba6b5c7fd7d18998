// PluginHost: the host side of a VST 2.4 plug-in, reached only through its exported entry.
#pragma once

#include "sharedlibrary.h"

#include "aeffectx.h"

#include <functional>
#include <string>
#include <vector>

class PluginHost
{
public:
    struct HostCall
    {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        float opt;
    };

    enum class Transport
    {
        NoTimeInfo, // audioMasterGetTime answers 0
        Stopped,
        Playing
    };

    PluginHost() = default;
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Loads the library and calls its entry; false with a reason in error() on any failure.
    bool load(const std::string& path);
    // effClose, then unloads the library.
    void close();
    const std::string& error() const { return lastError; }

    AEffect* effect() const { return aeffect; }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.f);
    // A text query (names, labels, displays, strings) into a roomy buffer.
    std::string text(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0);
    void setParameter(VstInt32 index, float value);
    float getParameter(VstInt32 index);
    void processReplacing(float** inputs, float** outputs, VstInt32 frames);

    // What the host answers and what the plug-in asked. Time requests come once per audio
    // block, so they are counted rather than recorded: the audio path allocates nothing.
    VstIntPtr versionAnswer = kVstVersion;
    Transport transport = Transport::Stopped;
    double sampleRate = 44100.0;
    // What the host answers audioMasterCanDo with 1; anything else gets 0.
    std::vector<std::string> capabilities;
    std::vector<HostCall> calls;
    int timeRequests = 0;
    VstIntPtr lastTimeFilter = 0;
    std::vector<HostCall> callsWith(VstInt32 opcode) const;
    // Called with each recorded call before it is answered: what a host does in return
    // (closing the editor when a control changes, say).
    std::function<void(const HostCall&)> onCall;

private:
    static VstIntPtr VSTCALLBACK hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                              VstIntPtr value, void* ptr, float opt);
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    SharedLibrary library;
    AEffect* aeffect = nullptr;
    VstTimeInfo timeInfo{};
    std::string lastError;
};

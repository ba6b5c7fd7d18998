// PluginHost: the host side of a VST 2.4 plug-in, reached only through its exported entry.
#include "pluginhost.h"

#include <algorithm>

namespace
{
// Signature of the exported entry: it takes the host callback and returns the plug-in's effect
// record.
typedef AEffect* (*PluginEntry)(audioMasterCallback);

// The host being loaded: its plug-in may call back before the record carries the host.
thread_local PluginHost* loadingHost = nullptr;

// Size of the zeroed buffer that text() hands to a plug-in.
constexpr size_t kTextCapacity = 256;
} // namespace

PluginHost::~PluginHost()
{
    // Closing here means a host that goes out of scope still sends effClose and unloads the
    // library.
    close();
}

bool PluginHost::load(const std::string& path)
{
    // Any plug-in already held is closed first, so a second load replaces it.
    close();
    if (!library.load(path))
    {
        lastError = library.error();
        return false;
    }
    // VSTPluginMain is tried first, and "main" only when it is absent.
    auto entry = reinterpret_cast<PluginEntry>(library.symbol("VSTPluginMain"));
    if (!entry)
        entry = reinterpret_cast<PluginEntry>(library.symbol("main"));
    if (!entry)
    {
        lastError = path + " is not a VST 2.4 plug-in: it exports neither VSTPluginMain nor main";
        library.unload();
        return false;
    }
    // While the entry runs, the record's user field is not yet set. Any callback made during the
    // entry finds this host through loadingHost instead.
    loadingHost = this;
    aeffect = entry(hostCallback);
    loadingHost = nullptr;
    // A null record, or one without the VST magic, counts as a failed load, and the library is
    // unloaded again.
    if (!aeffect || aeffect->magic != kEffectMagic)
    {
        lastError = path + ": the plug-in's entry returned no effect";
        aeffect = nullptr;
        library.unload();
        return false;
    }
    // Later callbacks find this host through the record's user field.
    aeffect->user = this;
    return true;
}

void PluginHost::close()
{
    // effClose is sent only while an effect is held.
    if (aeffect)
        aeffect->dispatcher(aeffect, effClose, 0, 0, nullptr, 0.f);
    aeffect = nullptr;
    library.unload();
}

VstIntPtr PluginHost::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                               float opt)
{
    // Has no null check, so it may be called only after a successful load, as may the parameter
    // and process calls below.
    return aeffect->dispatcher(aeffect, opcode, index, value, ptr, opt);
}

std::string PluginHost::text(VstInt32 opcode, VstInt32 index, VstIntPtr value)
{
    char buffer[kTextCapacity] = {};
    dispatch(opcode, index, value, buffer);
    // Forcing the last byte to 0 keeps the result terminated even if the plug-in fills the whole
    // buffer.
    buffer[kTextCapacity - 1] = 0;
    return buffer;
}

void PluginHost::setParameter(VstInt32 index, float value)
{
    aeffect->setParameter(aeffect, index, value);
}

float PluginHost::getParameter(VstInt32 index)
{
    return aeffect->getParameter(aeffect, index);
}

void PluginHost::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    aeffect->processReplacing(aeffect, inputs, outputs, frames);
}

std::vector<PluginHost::HostCall> PluginHost::callsWith(VstInt32 opcode) const
{
    // Keeps the order in which the calls were recorded.
    std::vector<HostCall> matching;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(matching),
                 [opcode](const HostCall& call) { return call.opcode == opcode; });
    return matching;
}

VstIntPtr VSTCALLBACK PluginHost::hostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                               VstIntPtr value, void* ptr, float opt)
{
    // The host is taken from the record's user field once load has set it. Before that it comes
    // from loadingHost, and with neither the call is answered with 0.
    PluginHost* host = effect && effect->user ? static_cast<PluginHost*>(effect->user)
                                              : loadingHost;
    return host ? host->answer(opcode, index, value, ptr, opt) : 0;
}

VstIntPtr PluginHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                             float opt)
{
    // Time requests skip the call log and onCall, so answering them appends nothing.
    if (opcode != audioMasterGetTime)
    {
        const HostCall call{opcode, index, value, opt};
        calls.push_back(call);
        if (onCall)
            onCall(call);
    }
    switch (opcode)
    {
    case audioMasterVersion:
        return versionAnswer;
    case audioMasterCanDo:
        // Matches by string content against the listed capabilities, giving 1 or 0; a null ptr
        // gets 0.
        return ptr && std::find(capabilities.begin(), capabilities.end(),
                                static_cast<const char*>(ptr)) != capabilities.end();
    case audioMasterGetTime:
        timeRequests++;
        lastTimeFilter = value;
        if (transport == Transport::NoTimeInfo)
            return 0;
        // timeInfo is a member, so the returned pointer stays valid after the call. Only the
        // sample rate and the flags are filled in; every other field keeps its zero from value
        // initialisation.
        timeInfo.sampleRate = sampleRate;
        timeInfo.flags = transport == Transport::Playing ? kVstTransportPlaying : 0;
        return reinterpret_cast<VstIntPtr>(&timeInfo);
    default:
        return 0;
    }
}

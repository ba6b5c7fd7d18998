// StubHost: a host callback for tests that answers the version and records every call; and
// versionOnlyHost, which answers the version and keeps nothing.
#include "stubhost.h"

#include <algorithm>

namespace
{
// The stub that callback forwards to. Each StubHost puts itself here when constructed and puts
// back the one it displaced when destroyed, so stubs nested in scopes answer innermost first.
StubHost* currentHost = nullptr;
} // namespace

StubHost::StubHost() : previous(currentHost)
{
    currentHost = this;
}

StubHost::~StubHost()
{
    currentHost = previous;
}

VstIntPtr VSTCALLBACK StubHost::callback(AEffect*, VstInt32 opcode, VstInt32 index,
                                         VstIntPtr value, void* ptr, float opt)
{
    // With no stub alive, every opcode is answered with 0.
    return currentHost ? currentHost->answer(opcode, index, value, ptr, opt) : 0;
}

VstIntPtr StubHost::answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                           float opt)
{
    const Call call{opcode, index, value, opt};
    // The call is recorded before onCall runs and before it is answered. So if a handler triggers
    // further callbacks, calls still lists them in the order they arrived, outer call first.
    calls.push_back(call);
    if (onCall)
        onCall(call);
    switch (opcode)
    {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterCanDo:
    {
        // A null ptr is recorded and matched as the empty string.
        const std::string text = ptr ? static_cast<const char*>(ptr) : "";
        canDoQueries.push_back(text);
        // Only an exact, case-sensitive match answers 1. With capabilities {"bypass"}, the query
        // "bypass" gets 1 and "Bypass" gets 0.
        return std::find(capabilities.begin(), capabilities.end(), text) != capabilities.end()
                   ? 1
                   : 0;
    }
    default:
        return 0;
    }
}

std::vector<StubHost::Call> StubHost::callsWith(VstInt32 opcode) const
{
    std::vector<Call> matching;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(matching),
                 [opcode](const Call& call) { return call.opcode == opcode; });
    return matching;
}

// Walks calls in order and keeps duplicates, so setting one parameter to the same value twice
// yields that value twice.
std::vector<float> StubHost::automatedValues(VstInt32 index) const
{
    std::vector<float> values;
    for (const Call& call : calls)
        if (call.opcode == audioMasterAutomate && call.index == index)
            values.push_back(call.opt);
    return values;
}

VstIntPtr VSTCALLBACK versionOnlyHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    // It keeps no state, so it can be handed to a plug-in when no StubHost is alive.
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

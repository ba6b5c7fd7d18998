// StubHost: a host callback for tests that answers the version and records every call; and
// versionOnlyHost, which answers the version and keeps nothing.
#pragma once

#include "aeffectx.h"

#include <functional>
#include <string>
#include <vector>

// One stub answers at a time: the latest one constructed, until it is destroyed.
class StubHost
{
public:
    struct Call
    {
        VstInt32 opcode;
        VstInt32 index;
        VstIntPtr value;
        float opt;
    };

    StubHost();
    ~StubHost();
    StubHost(const StubHost&) = delete;
    StubHost& operator=(const StubHost&) = delete;

    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                          VstIntPtr value, void* ptr, float opt);

    std::vector<Call> callsWith(VstInt32 opcode) const;
    // The values of the automation calls for one parameter, in order.
    std::vector<float> automatedValues(VstInt32 index) const;
    void clear() { calls.clear(); }

    std::vector<Call> calls;
    std::vector<std::string> canDoQueries;
    // The capabilities answered with 1.
    std::vector<std::string> capabilities;
    // Called with each call once it is recorded, before it is answered: what a host does in
    // return (setting an automated parameter again, say).
    std::function<void(const Call&)> onCall;

private:
    VstIntPtr answer(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

    StubHost* previous;
};

// Enough of a host to construct a plug-in class: answers the version query, 0 to the rest.
VstIntPtr VSTCALLBACK versionOnlyHost(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                      VstIntPtr value, void* ptr, float opt);

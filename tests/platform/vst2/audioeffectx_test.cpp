// Tests of AudioEffectX's calls to the host: each asks with its own opcode and the
// parameter's index, and gives back the host's answer.
#include "audioeffectx.h"

#include <gtest/gtest.h>

namespace
{
// The last question the host was asked. Both fields default to -1, and `asked = {}` restores those
// defaults before each call, so a call that asks nothing leaves -1 behind.
struct Asked
{
    VstInt32 opcode = -1;
    VstInt32 index = -1;
};
Asked asked;
// What answeringHost gives back to every question. The loop sets it to 0, then to 1, before each
// call.
VstIntPtr answer = 0;

VstIntPtr VSTCALLBACK answeringHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                                    float)
{
    asked = {opcode, index};
    return answer;
}

class Effect : public AudioEffectX
{
public:
    explicit Effect(audioMasterCallback host) : AudioEffectX(host, 1, 4) {}
    void processReplacing(float**, float**, VstInt32) override {}
};
} // namespace

TEST(AudioEffectXHostCalls, EachAsksItsOwnQuestionAndGivesTheHostsAnswer)
{
    const struct
    {
        const char* what;
        bool (*call)(AudioEffectX&);
        VstInt32 opcode;
        VstInt32 index;
    } cases[] = {
        {"beginEdit", [](AudioEffectX& e) { return e.beginEdit(3); }, audioMasterBeginEdit, 3},
        {"endEdit", [](AudioEffectX& e) { return e.endEdit(2); }, audioMasterEndEdit, 2},
        {"updateDisplay", [](AudioEffectX& e) { return e.updateDisplay(); },
         audioMasterUpdateDisplay, 0},
    };
    Effect effect(answeringHost);
    // An effect with a null callback: every call on it must answer false rather than reach a host.
    Effect withoutHost(nullptr);
    for (const auto& c : cases)
    {
        // Each call's result must follow the host's answer, false for 0 and true for 1. For
        // example, beginEdit(3) with answer 1 gives true and records audioMasterBeginEdit with
        // index 3, while updateDisplay records index 0.
        for (VstIntPtr hostAnswer : {0, 1})
        {
            answer = hostAnswer;
            asked = {};
            EXPECT_EQ(c.call(effect), hostAnswer != 0) << c.what;
            EXPECT_EQ(asked.opcode, c.opcode) << c.what;
            EXPECT_EQ(asked.index, c.index) << c.what;
        }
        EXPECT_FALSE(c.call(withoutHost)) << c.what << " without a host";
    }
}

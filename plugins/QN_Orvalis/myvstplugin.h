// CMyVSTPlugin of QN_Orvalis: the stereo and 5.1 loudness meter as a VST 2.4 effect.
#pragma once

#include "loudnessplugin.h"

#include <atomic>

namespace Orvalis
{
using namespace LoudnessMeter;
constexpr VstInt32 kNumChannels = 6;

class CMyVSTPlugin : public CLoudnessPlugin
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    // Every arrangement is accepted; its width is what "ChanMode" automatic measures.
    bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                               VstSpeakerArrangement* pluginOutput) override;

protected:
    // "ChanMode" here, the others as both meters apply them.
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;

private:
    void applyChannelMode(float unitValue);

    // Channels of the host's speaker arrangement (the narrower side), set by the host's
    // thread and read by the audio thread.
    std::atomic<int8_t> busChannels;
};
} // namespace Orvalis

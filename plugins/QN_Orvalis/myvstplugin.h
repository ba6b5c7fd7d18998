// CMyVSTPlugin of QN_Orvalis: the stereo and 5.1 loudness meter as a VST 2.4 effect.
#pragma once

#include "loudnessmeter.h"
#include "orvalis.h"
#include "vstplugin.h"

#include <atomic>

namespace Orvalis
{
using namespace LoudnessMeter;
constexpr VstInt32 kNumChannels = 6;

class CMyVSTPlugin : public CVSTPlugin, public COrvalis
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    void setParameter(VstInt32 index, float value) override;
    void setSampleRate(float rate) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    // Every arrangement is accepted; its width is what "ChanMode" automatic measures.
    bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                               VstSpeakerArrangement* pluginOutput) override;

protected:
    // Where the editor's controls learn a parameter's normalised value.
    virtual void tellEditor(VstInt32 index, float value);
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applySampleRate(float rate) override;

private:
    void applyChannelMode(float unitValue);

    // Channels of the host's speaker arrangement (the narrower side), set by the host's
    // thread and read by the audio thread.
    std::atomic<int8_t> busChannels;
};
} // namespace Orvalis

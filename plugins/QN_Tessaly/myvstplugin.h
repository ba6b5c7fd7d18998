// CMyVSTPlugin of QN_Tessaly: the compact stereo loudness meter as a VST 2.4 effect.
#pragma once

#include "loudnessmeter.h"
#include "orvalis.h"
#include "vstplugin.h"

namespace Tessaly
{
// The loudness meter's first four parameters: "Mode", "Process", "Reset", "Hostsync".
constexpr VstInt32 kNumParams = LoudnessMeter::kChanMode;
constexpr VstInt32 kNumPrograms = LoudnessMeter::kNumPrograms;
constexpr VstInt32 kNumChannels = 2;

class CMyVSTPlugin : public CVSTPlugin, public COrvalis
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    void setParameter(VstInt32 index, float value) override;
    void setSampleRate(float rate) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;

protected:
    // Where the editor's controls learn a parameter's normalised value.
    virtual void tellEditor(VstInt32 index, float value);
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applySampleRate(float rate) override;
};
} // namespace Tessaly

// CMyVSTPlugin of QN_Kalvetti: the one-knob compressor as a VST 2.4 effect.
#pragma once

#include "compressor.h"
#include "processorplugin.h"

namespace Kalvetti
{
enum Parameter
{
    kAmount,
    kOutGain,
    kMode,
    kNumParams
};
constexpr VstInt32 kNumPrograms = 32;

class CMyVSTPlugin : public CProcessorPlugin<CCompressor>
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    // The meters the editor reads.
    float getInputLevel() override;
    float getGain() override;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
};
} // namespace Kalvetti

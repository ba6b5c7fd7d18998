// CMyVSTPlugin of QN_Kalvetti: the one-knob compressor as a VST 2.4 effect.
#pragma once

#include "compressor.h"
#include "vstplugin.h"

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

class CMyVSTPlugin : public CVSTPlugin, public CCompressor
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    void setParameter(VstInt32 index, float value) override;
    void setSampleRate(float rate) override;
    void resume() override;
    void suspend() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    // The meters the editor reads.
    float getInputLevel() override;
    float getGain() override;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applySampleRate(float rate) override;
    void applyReset() override;
};
} // namespace Kalvetti

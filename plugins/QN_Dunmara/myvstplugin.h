// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#pragma once

#include "dunmara.h"
#include "vstplugin.h"

namespace Dunmara
{
enum Parameter
{
    kMic1Angle,
    kMic2Angle,
    kSolo,
    kLink,
    kNumParams
};
constexpr VstInt32 kNumPrograms = 32;

class CMyVSTPlugin : public CVSTPlugin, public CDunmara
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    // Each case tells the editor itself: a linked angle moves two parameters, and the
    // mirrored one is told first.
    void setParameter(VstInt32 index, float value) override;
    void setSampleRate(float rate) override;
    void resume() override;
    void suspend() override;
    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;

protected:
    // Where the editor's controls learn a parameter's normalised value.
    virtual void tellEditor(VstInt32 index, float value);
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applySampleRate(float rate) override;
    void applyReset() override;

private:
    void setAngle(VstInt32 mic, float value);
};
} // namespace Dunmara

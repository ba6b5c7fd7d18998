// CMyVSTPlugin of QN_Ferravel: stereo source placement as a VST 2.4 effect, with presets.
#pragma once

#include "ferravel.h"
#include "vstplugin.h"

namespace Ferravel
{
// Four parameters per source: the left input's, then the right input's.
enum Parameter
{
    kAzimuthL,
    kElevationL,
    kActiveL,
    kWidthL,
    kAzimuthR,
    kElevationR,
    kActiveR,
    kWidthR,
    kNumParams
};
constexpr VstInt32 kParamsPerSource = 4;
constexpr VstInt32 kNumPrograms = 32;

class CMyVSTPlugin : public CVSTPlugin, public CFerravel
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

protected:
    // Where the editor's controls learn a parameter's normalised value.
    virtual void tellEditor(VstInt32 index, float value);
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
    void applySampleRate(float rate) override;
    void applyReset() override;
};
} // namespace Ferravel

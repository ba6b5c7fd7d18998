// CMyVSTPlugin of QN_Ferravel: stereo source placement as a VST 2.4 effect, with presets.
#pragma once

#include "ferravel.h"
#include "processorplugin.h"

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

class CMyVSTPlugin : public CProcessorPlugin<CFerravel>
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;
};
} // namespace Ferravel

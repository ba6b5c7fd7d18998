// CMyVSTPlugin of QN_Kalvetti: the one-knob compressor as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "minmax.h"
#include "parametertable.h"

namespace Kalvetti
{
namespace
{
// Indexed by Parameter, so the rows keep the enum's order; "Mode" runs 0 to 3, one value per mode
// name the editor lists.
constexpr ParameterInfo kParameters[kNumParams] = {
    {"Amount", "dB", 0.f, 40.f, 10.f, "%2.1f"},
    {"Outgain", "dB", -20.f, 20.f, 0.f, "%2.1f"},
    {"Mode", "", 0.f, 3.f, 2.f, "%2.0f"},
};

// A half rounds up; 3 at most.
int8_t modeNumber(float v)
{
    // Adding 0.5 before the truncating cast rounds to the nearest mode: 1.49 gives 1 and 1.5 gives
    // 2, while the cap keeps 3.7 at 3.
    return static_cast<int8_t>(minFloat(v + 0.5f, 3.f));
}
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs), static_cast<int8_t>(numOutputs))
{
    config->setIdentity(vstFourCC('Q', 'N', 'K', 'V'), "QN_Kalvetti");
    setParameterTable(*config, kParameters, kNumParams);
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

void CMyVSTPlugin::applyParameter(VstInt32 index, float, float v)
{
    switch (index)
    {
    case kAmount:
        setAmount(v);
        break;
    case kOutGain:
        setOutGain(v);
        break;
    case kMode:
        // Mode arrives as a unit value and is rounded to a whole mode number here. Amount and
        // Outgain pass their unit values on unchanged.
        setMode(modeNumber(v));
        break;
    default:
        break;
    }
}

float CMyVSTPlugin::getInputLevel()
{
    // Forwards to CCompressor, which gives the editor's meters the compressor's own reading.
    return CCompressor::getInputLevel();
}

float CMyVSTPlugin::getGain()
{
    return CCompressor::getGain();
}
} // namespace Kalvetti

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    // Each call builds a new instance with two inputs and two outputs.
    return new Kalvetti::CMyVSTPlugin(audioMaster, 2, 2, Kalvetti::kNumPrograms,
                                      Kalvetti::kNumParams);
}

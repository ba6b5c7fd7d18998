// CMyVSTPlugin of QN_Brennow: the hum remover as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "parametertable.h"
#include "settinglimits.h"

namespace Brennow
{
namespace
{
constexpr ParameterInfo kParameters[kNumParams] = {
    {"DC freq", "Hz", 10.f, 500.f, 20.f, "%3.1f"},
    {"Hum freq", "Hz", 45.f, 65.f, 50.f, "%2.1f"},
    {"Hum gain", "dB", -40.f, 0.f, 0.f, "%+2.1f"},
    {"NrHarmcs", "", 0.f, 40.f, 3.f, "%1.0f"},
    {"Odd only", "", 0.f, 1.f, 1.f, "%1.0f"},
    {"Filter Q", "", 20.f, 1000.f, 100.f, "%2.1f"},
};
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs))
{
    config->setIdentity(vstFourCC('Q', 'N', 'B', 'W'), "QN_Brennow");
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
    case kDCFreq:
        setDCFreq(v);
        break;
    case kHumFreq:
        setHumFreq(v);
        break;
    case kHumGain:
        setGain(v);
        break;
    case kHarmonics:
        setHarmonics(harmonicCount(v));
        break;
    case kOddOnly:
        setOddOnly(v > 0.5f);
        break;
    case kFilterQ:
        setQ(v);
        break;
    default:
        break;
    }
}
} // namespace Brennow

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Brennow::CMyVSTPlugin(audioMaster, 2, 2, Brennow::kNumPrograms,
                                     Brennow::kNumParams);
}

// CMyVSTPlugin of QN_Brennow: the hum remover as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

namespace Brennow
{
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

void CMyVSTPlugin::applyParameter(VstInt32 index, float, float unitValue)
{
    applySetting<CBrennow>(*this, index, unitValue);
}
} // namespace Brennow

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Brennow::CMyVSTPlugin(audioMaster, 2, 2, Brennow::kNumPrograms,
                                     Brennow::kNumParams);
}

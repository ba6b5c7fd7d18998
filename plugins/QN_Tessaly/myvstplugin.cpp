// CMyVSTPlugin of QN_Tessaly: the compact stereo loudness meter as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

namespace Tessaly
{
CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CLoudnessPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams)
{
    config->setIdentity(vstFourCC('Q', 'N', 'T', '2'), "QN_Tessaly");
    setParameterTable(*config, LoudnessMeter::kParameters, kNumParams);
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;
} // namespace Tessaly

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Tessaly::CMyVSTPlugin(audioMaster, Tessaly::kNumChannels, Tessaly::kNumChannels,
                                     Tessaly::kNumPrograms, Tessaly::kNumParams);
}

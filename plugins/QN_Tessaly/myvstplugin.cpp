// CMyVSTPlugin of QN_Tessaly: the compact stereo loudness meter as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"
#include "plugineditor.h"

namespace Tessaly
{
CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CVSTPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams),
      COrvalis(static_cast<int8_t>(numInputs))
{
    config->setIdentity(vstFourCC('Q', 'N', 'T', '2'), "QN_Tessaly");
    setParameterTable(*config, LoudnessMeter::kParameters, kNumParams);
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

void CMyVSTPlugin::setParameter(VstInt32 index, float value)
{
    if (!isParameter(index))
        return;
    CVSTPlugin::setParameter(index, value);
    tellEditor(index, value);
    // "Reset" is momentary: it clears once, and the stored value falls back to 0 at once.
    if (LoudnessMeter::asksForReset(index, value))
    {
        storeParameter(LoudnessMeter::kReset, 0.f);
        tellEditor(LoudnessMeter::kReset, 0.f);
    }
}

void CMyVSTPlugin::applyParameter(VstInt32 index, float normalised, float v)
{
    LoudnessMeter::applyParameter(*this, index, normalised, v);
}

void CMyVSTPlugin::tellEditor(VstInt32 index, float value)
{
    forwardToEditor(editor, index, value);
}

void CMyVSTPlugin::setSampleRate(float rate)
{
    deferSampleRate(rate);
}

void CMyVSTPlugin::applySampleRate(float rate)
{
    CProcessor::setSampleRate(rate);
}

void CMyVSTPlugin::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    applyPendingChanges();
    setHostPlaying(LoudnessMeter::isHostPlaying(*this));
    COrvalis::processReplacing(inputs, outputs, frames);
}
} // namespace Tessaly

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Tessaly::CMyVSTPlugin(audioMaster, Tessaly::kNumChannels, Tessaly::kNumChannels,
                                     Tessaly::kNumPrograms, Tessaly::kNumParams);
}

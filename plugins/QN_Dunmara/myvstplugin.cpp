// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"
#include "plugineditor.h"

#include "minmax.h"
#include "parametertable.h"

namespace Dunmara
{
namespace
{
constexpr ParameterInfo kParameters[kNumParams] = {
    {"Mic1 ang", "", -90.f, 90.f, -45.f, "%+2.1f"},
    {"Mic2 ang", "", -90.f, 90.f, 45.f, "%+2.1f"},
    {"Solo", "", 0.f, 1.f, 0.f, "%1.0f"},
    {"Link", "", 0.f, 1.f, 0.f, "%1.0f"},
};

float degreesToRadians(float degrees)
{
    return degrees * 3.1415927f / 180.f;
}
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CVSTPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams),
      CDunmara(static_cast<int8_t>(numInputs), static_cast<int8_t>(numOutputs))
{
    // The microphone tool passes audio without any tail.
    config->setIdentity(vstFourCC('Q', 'N', 'D', 'M'), "QN_Dunmara", true);
    setParameterTable(*config, kParameters, kNumParams);
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

void CMyVSTPlugin::setParameter(VstInt32 index, float value)
{
    if (index < 0 || index >= config->numParams)
        return;
    switch (index)
    {
    case kMic1Angle:
    case kMic2Angle:
        setAngle(index, value);
        break;
    case kSolo:
        CVSTPlugin::setParameter(kSolo, value);
        tellEditor(kSolo, value);
        // On above 0.5, as the display and the editor's switch show it.
        setSolo(value > 0.5f ? 0 : -1);
        break;
    case kLink:
        // Linking aligns nothing by itself; the next angle change does.
        CVSTPlugin::setParameter(kLink, value);
        tellEditor(kLink, value);
        break;
    default:
        break;
    }
}

// The mirrored angle is stored and applied directly, not through setParameter, so the link
// cannot recurse and only the parameter that arrived reaches the host's automation.
void CMyVSTPlugin::setAngle(VstInt32 mic, float value)
{
    CVSTPlugin::setParameter(mic, value);
    applyAngle(mic);
    if (getParameterNormalised(kLink) > 0.5f)
    {
        const VstInt32 other = mic == kMic1Angle ? kMic2Angle : kMic1Angle;
        CVSTPlugin::setParameter(other, 1.f - value);
        applyAngle(other);
        tellEditor(other, 1.f - value);
    }
    tellEditor(mic, value);
}

// Within the parameter's range whatever the host stored (an infinite angle would give NaN
// weights), so that the editor's pattern shows what runs.
void CMyVSTPlugin::applyAngle(VstInt32 mic)
{
    const ParameterInfo& angle = kParameters[mic];
    const float degrees = minFloat(maxFloat(getParameterValue(mic), angle.min), angle.max);
    setMicAngle(degreesToRadians(degrees), static_cast<int8_t>(mic));
}

void CMyVSTPlugin::tellEditor(VstInt32 index, float value)
{
    forwardToEditor(editor, index, value);
}

void CMyVSTPlugin::setSampleRate(float rate)
{
    CProcessor::setSampleRate(rate);
}

void CMyVSTPlugin::resume()
{
    AudioEffectX::resume();
    CDunmara::reset();
}

void CMyVSTPlugin::suspend()
{
    AudioEffect::suspend();
    CDunmara::reset();
}

void CMyVSTPlugin::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    CDunmara::processReplacing(inputs, outputs, frames);
}
} // namespace Dunmara

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Dunmara::CMyVSTPlugin(audioMaster, 2, 2, Dunmara::kNumPrograms,
                                     Dunmara::kNumParams);
}

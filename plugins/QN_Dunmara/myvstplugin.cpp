// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "normalised.h"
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
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CProcessorPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams,
                       static_cast<int8_t>(numInputs), static_cast<int8_t>(numOutputs))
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
    // "Link" aligns nothing by itself; the next angle change does.
    if (isMicAngle(index))
        setAngle(index, value);
    else
        CVSTPlugin::setParameter(index, value);
}

// The mirrored angle goes through the base's setParameter, not through this one, so the link
// cannot recurse. It mirrors the angle in effect: a host's value outside 0..1 counts as its
// limit. The host hears of the mirrored angle, from whichever thread set this one (hosts take
// automation from their audio thread too), but only when it moved: a host that answers each
// automated change by setting it again then comes to rest after one round.
void CMyVSTPlugin::setAngle(VstInt32 mic, float value)
{
    handOverParameter(mic, value);
    if (isLinked())
    {
        const VstInt32 other = otherMic(mic);
        const float mirrored = 1.f - limitNormalised(value);
        const bool moved = getParameterNormalised(other) != mirrored;
        CVSTPlugin::setParameter(other, mirrored);
        if (moved)
            tellHost(other, mirrored);
    }
    tellEditor(mic, value);
}

void CMyVSTPlugin::applyParameter(VstInt32 index, float normalised, float v)
{
    switch (index)
    {
    case kMic1Angle:
    case kMic2Angle:
        setMicAngle(micAngleRadians(v), static_cast<int8_t>(index));
        break;
    case kSolo:
        // On above 0.5, as the display and the editor's switch show it.
        setSolo(normalised > 0.5f ? 0 : -1);
        break;
    default:
        break;
    }
}
} // namespace Dunmara

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new Dunmara::CMyVSTPlugin(audioMaster, 2, 2, Dunmara::kNumPrograms,
                                     Dunmara::kNumParams);
}

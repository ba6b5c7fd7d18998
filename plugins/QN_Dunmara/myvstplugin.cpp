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

// An angle the host sets while this thread reports a mirrored angle to it is the host's answer
// to that report, often rounded to the host's own steps: it is applied but neither mirrored nor
// reported again, so that the host's first call returns whatever the host answers.
void CMyVSTPlugin::setAngle(VstInt32 mic, float value)
{
    handOverParameter(mic, value);
    if (isLinked() && !reportingMirror.holdsCallingThread())
        mirror(mic, value);
    tellEditor(mic, value);
}

// The mirrored angle goes through the base's setParameter, not through this one. It mirrors
// the angle in effect: a host's value outside 0..1 counts as its limit. The host hears of the
// mirrored angle, from whichever thread set this one (hosts take automation from their audio
// thread too), but only when it moved; a thread that finds no place to mark itself leaves the
// host's control behind rather than risk an endless answer.
void CMyVSTPlugin::mirror(VstInt32 mic, float value)
{
    const VstInt32 other = otherMic(mic);
    const float mirrored = 1.f - limitNormalised(value);
    const bool moved = getParameterNormalised(other) != mirrored;
    CVSTPlugin::setParameter(other, mirrored);
    if (!moved)
        return;
    const CThreadMarks::Mark reporting(reportingMirror);
    if (reporting.taken())
        tellHost(other, mirrored);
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

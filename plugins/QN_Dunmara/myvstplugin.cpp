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

// The angle opposite the one in effect.
float mirrorOf(float value)
{
    return 1.f - limitNormalised(value);
}

Angles pairOf(VstInt32 mic, float value, float otherValue)
{
    Angles pair;
    pair.mic[mic] = value;
    pair.mic[otherMic(mic)] = otherValue;
    return pair;
}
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

// Unlinked, an angle is set alone. Linked, the host's answer to a report of this angle is
// known by its value; any other set moves the pair.
void CMyVSTPlugin::setAngle(VstInt32 mic, float value)
{
    CReportLog::Report answered;
    if (!isLinked())
    {
        angles.setOne(mic, value);
        publishAngles(mic, false);
    }
    else if (reports[mic].takeAnswer(value, answered))
        takeAnswer(mic, value, answered);
    else
        setPair(mic, value, MirrorReport::Plain);
}

// The angle and its mirror, as one pair. The mirror is that of the angle in effect: a host's
// value outside 0..1 counts as its limit. The host hears of it, from whichever thread set this
// angle (hosts take automation from their audio thread too), but only when it moved.
void CMyVSTPlugin::setPair(VstInt32 mic, float value, MirrorReport how)
{
    const float mirrored = mirrorOf(value);
    const Angles before = angles.exchange(pairOf(mic, value, mirrored));
    publishAngles(mic, true);
    if (how != MirrorReport::None)
        reportOther(mic, before.mic[otherMic(mic)], mirrored, how == MirrorReport::Returned);
}

// While the angle still holds what was reported, the host's answer stands as it comes, rounded
// or not, unmirrored and unreported: the host's own controls then show the pair as it is,
// mirrored within the host's step, and the exchange ends. An answer that finds the angle moved
// on answers a report that a later set overtook (a host that lags behind), or is a set of the
// host's own that happens to lie within a step of an unanswered report: it moves the pair as
// any set does, but what the host hears of that is returned, and the answer to a returned
// report is never reported again, so that the exchange ends however far the host lags.
void CMyVSTPlugin::takeAnswer(VstInt32 mic, float value, const CReportLog::Report& answered)
{
    if (angles.replace(mic, answered.value, value))
        publishAngles(mic, false);
    else
        setPair(mic, value, answered.returned ? MirrorReport::None : MirrorReport::Returned);
}

void CMyVSTPlugin::reportOther(VstInt32 mic, float held, float value, bool returned)
{
    if (!CAnglePair::sameBits(held, value))
        report(otherMic(mic), value, returned);
}

// The program's values, the audio thread and the editor follow the pair. Two threads that
// publish at once may each store one angle last; a thread that finds the pair moved meanwhile
// publishes again, so that whichever finishes last leaves what the pair holds.
void CMyVSTPlugin::publishAngles(VstInt32 mic, bool mirrored)
{
    const VstInt32 other = otherMic(mic);
    Angles shown;
    do
    {
        shown = angles.load();
        handOverParameter(kMic1Angle, shown.mic[kMic1Angle]);
        handOverParameter(kMic2Angle, shown.mic[kMic2Angle]);
        if (mirrored)
            tellEditor(other, shown.mic[other]);
        tellEditor(mic, shown.mic[mic]);
    } while (angles.load() != shown);
}

// A program's angle is the program's, not an answer. Without Link the other angle is the
// program's too, not the one before; with Link, the host hears of a mirror that changed what
// the program held, as of any other.
void CMyVSTPlugin::setProgramParameter(VstInt32 index, float value)
{
    if (!isMicAngle(index))
    {
        CVSTPlugin::setParameter(index, value);
        return;
    }
    const bool linked = isLinked();
    const float held = getParameterNormalised(otherMic(index));
    const float other = linked ? mirrorOf(value) : held;
    angles.store(pairOf(index, value, other));
    publishAngles(index, linked);
    reportOther(index, held, other, false);
}

void CMyVSTPlugin::tellHost(VstInt32 index, float value)
{
    report(index, value, false);
}

// Kept before the host hears it, since the host may answer before the call returns.
void CMyVSTPlugin::report(VstInt32 index, float value, bool returned)
{
    if (isMicAngle(index) && isLinked())
        reports[index].record({limitNormalised(value), returned});
    CVSTPlugin::tellHost(index, value);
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

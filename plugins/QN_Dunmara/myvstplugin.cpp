// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "normalised.h"
#include "parametertable.h"

#include "os/nestedcall.h"

#include <cmath>
#include <limits>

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

// A mirror this close to the angle held is that angle (less than 0.0001 degrees apart): the
// mirror of a mirror, or of a value on a host's own grid, lands a float step or two beside
// where it started. Moving the angle for that would tell the host of a change it cannot
// show, and a host that answers would answer it again.
constexpr float kSameMirror = 4.f * std::numeric_limits<float>::epsilon();

// A host may answer a report inside it, by setting the value again on the reporting thread,
// and its answer may tell it of a mirror in turn. A host that answers on its own grid, or
// off it, could go on for ever: it is told no deeper than this, and the pair then rests
// mirrored, within the host's step of what it heard.
constexpr int kMostNestedReports = 2;

// The angle opposite the one in effect.
float mirrorOf(float value)
{
    return 1.f - limitNormalised(value);
}

bool isMirrorHeld(float held, float mirrored)
{
    return std::fabs(held - mirrored) <= kSameMirror;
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

// Every set of an angle is a set, whoever makes it: with Link on, the other angle takes the
// mirror of the angle in effect (a host's value outside 0..1 counts as its limit), and the
// host hears of it, from whichever thread set this angle (hosts take automation from their
// audio thread too), when it moved. Nothing is taken for an answer to an earlier report: the
// common host never answers, and may set any value at any time; what it shows of both angles
// is then always what the plug-in holds.
void CMyVSTPlugin::setAngle(VstInt32 mic, float value)
{
    const bool linked = isLinked();
    const VstInt32 other = otherMic(mic);
    const float mirrored = mirrorOf(value);
    auto change = [=](Angles pair) {
        pair.mic[mic] = value;
        if (linked && !isMirrorHeld(pair.mic[other], mirrored))
            pair.mic[other] = mirrored;
        return pair;
    };
    const Angles before = angles.update(change);
    publishAngles(mic, linked);
    if (!CAnglePair::sameBits(before.mic[other], change(before).mic[other]))
        tellHost(other, mirrored);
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

// A program's angle is set from the program's own other angle, not from the program before's:
// without Link that stays, with Link the host hears of a mirror that changed it.
void CMyVSTPlugin::setProgramParameter(VstInt32 index, float value)
{
    if (isMicAngle(index))
        angles.setOne(otherMic(index), getParameterNormalised(otherMic(index)));
    setParameter(index, value);
}

void CMyVSTPlugin::tellHost(VstInt32 index, float value)
{
    const NestedCall report;
    if (report.depth() <= kMostNestedReports)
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

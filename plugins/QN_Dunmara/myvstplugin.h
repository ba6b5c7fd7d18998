// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#pragma once

#include "anglepair.h"
#include "dunmara.h"
#include "processorplugin.h"
#include "reportlog.h"

namespace Dunmara
{
enum Parameter
{
    kMic1Angle,
    kMic2Angle,
    kSolo,
    kLink,
    kNumParams
};
constexpr VstInt32 kNumPrograms = 32;

// A microphone angle's value, in degrees, as the processor and the polar view take it.
inline float micAngleRadians(float degrees)
{
    return degrees * 3.1415927f / 180.f;
}

inline bool isMicAngle(VstInt32 index)
{
    return index == kMic1Angle || index == kMic2Angle;
}

inline VstInt32 otherMic(VstInt32 mic)
{
    return mic == kMic1Angle ? kMic2Angle : kMic1Angle;
}

class CMyVSTPlugin : public CProcessorPlugin<CDunmara>
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    // A linked angle moves two parameters, as one pair whichever threads set them; the editor
    // is told of the mirrored one first, and the host of the mirrored one when it moved. The
    // host's answer to what it was told is taken as it comes, not mirrored back.
    void setParameter(VstInt32 index, float value) override;
    bool isLinked() { return getParameterNormalised(kLink) > 0.5f; }

protected:
    void setProgramParameter(VstInt32 index, float value) override;
    void tellHost(VstInt32 index, float value) override;
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;

private:
    // How the host hears of a mirror that moved the other angle: as of any change, as a report
    // returned for an answer, or not at all.
    enum class MirrorReport
    {
        Plain,
        Returned,
        None
    };

    void setAngle(VstInt32 mic, float value);
    void setPair(VstInt32 mic, float value, MirrorReport how);
    void takeAnswer(VstInt32 mic, float value, const CReportLog::Report& answered);
    void publishAngles(VstInt32 mic, bool mirrored);
    // The host hears of the angle opposite mic when value is not what it held.
    void reportOther(VstInt32 mic, float held, float value, bool returned);
    // Tells the host; a linked angle's report is kept, and whether it was returned for an
    // answer.
    void report(VstInt32 index, float value, bool returned);

    // What the host stored of the two angles; the program's values follow it.
    CAnglePair angles;
    // What the host was told of each angle and has not answered yet.
    CReportLog reports[2];
};
} // namespace Dunmara

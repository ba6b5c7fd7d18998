// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#pragma once

#include "anglepair.h"
#include "dunmara.h"
#include "processorplugin.h"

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
    // is told of the mirrored one first, and the host of the mirrored one when it moved.
    void setParameter(VstInt32 index, float value) override;
    bool isLinked() { return getParameterNormalised(kLink) > 0.5f; }

protected:
    void setProgramParameter(VstInt32 index, float value) override;
    void tellHost(VstInt32 index, float value) override;
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;

private:
    void setAngle(VstInt32 mic, float value);
    void publishAngles(VstInt32 mic, bool mirrored);

    // What the host stored of the two angles; the program's values follow it.
    CAnglePair angles;
};
} // namespace Dunmara

// CMyVSTPlugin of QN_Dunmara: the XY microphone tool as a VST 2.4 effect.
#pragma once

#include "dunmara.h"
#include "processorplugin.h"
#include "threadmarks.h"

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

class CMyVSTPlugin : public CProcessorPlugin<CDunmara>
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;

    // A linked angle moves two parameters; the editor is told of the mirrored one first, and
    // the host of the mirrored one when it moved. What the host sets in answer to that, on the
    // same thread, is taken as it comes.
    void setParameter(VstInt32 index, float value) override;
    // With Link on, an edit of one angle is an edit of the other too, ended with it.
    bool beginEdit(VstInt32 index) override;
    bool endEdit(VstInt32 index) override;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override;

private:
    void setAngle(VstInt32 mic, float value);
    void mirror(VstInt32 mic, float value);
    bool isLinked() { return getParameterNormalised(kLink) > 0.5f; }

    // How many edits of each angle, begun by the editor, hold the other angle's edit open
    // (a reset click inside a drag begins a second); the editor's thread only.
    int32_t linkedEdits[2] = {0, 0};
    // The threads now telling the host of a mirrored angle.
    CThreadMarks reportingMirror;
};
} // namespace Dunmara

// AudioEffectX: the VST 2.x extensions of the plug-in base (names, capabilities, host time).
#pragma once

#include "aeffeditor.h"
#include "audioeffect.h"

class AudioEffectX : public AudioEffect
{
public:
    AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt) override;

    virtual bool canParameterBeAutomated(VstInt32) { return true; }
    virtual bool getProgramNameIndexed(VstInt32, VstInt32, char*) { return false; }
    virtual VstPlugCategory getPlugCategory() { return kPlugCategUnknown; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*)
    {
        return false;
    }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement**, VstSpeakerArrangement**)
    {
        return false;
    }
    virtual bool setBypass(bool) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual VstInt32 getVendorVersion() { return 0; }
    virtual VstInt32 canDo(char*) { return 0; }
    virtual VstInt32 getGetTailSize() { return 0; }
    virtual VstInt32 getVstVersion() { return kVstVersion; }
    virtual bool setProcessPrecision(VstInt32) { return false; }
    virtual VstIntPtr vendorSpecific(VstInt32, VstIntPtr, void*, float) { return 0; }

    void noTail(bool state = true);
    VstTimeInfo* getTimeInfo(VstInt32 filter);
    // The host's edit of a parameter, begun at a press and ended at the release; true when
    // the host took it. Virtual, as in the SDK: a plug-in that moves a parameter with
    // another edits both.
    virtual bool beginEdit(VstInt32 index);
    virtual bool endEdit(VstInt32 index);
    // Asks the host to read the parameters and programs again; true when it will.
    bool updateDisplay();
    // 1 when the host does what text names, -1 when it does not, 0 when it does not know.
    VstInt32 canHostDo(char* text);

private:
    VstIntPtr editorDispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                             float opt);
};

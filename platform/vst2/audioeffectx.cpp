// AudioEffectX: the extended dispatcher, the editor opcodes and the calls to the host.
#include "audioeffectx.h"

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, VstInt32 numPrograms,
                           VstInt32 numParams)
    : AudioEffect(audioMaster, numPrograms, numParams)
{
}

// Sets or clears the flag that tells the host the effect makes no sound once its input stops.
void AudioEffectX::noTail(bool state)
{
    setFlag(effFlagsNoSoundInStop, state);
}

// Null without a host; otherwise the host's answer to the time request, with filter passed as the
// value, read as a pointer.
VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter)
{
    if (!audioMaster)
        return nullptr;
    return reinterpret_cast<VstTimeInfo*>(
        audioMaster(&cEffect, audioMasterGetTime, 0, filter, nullptr, 0));
}

bool AudioEffectX::beginEdit(VstInt32 index)
{
    // False when there is no host or the host answers 0.
    return audioMaster && audioMaster(&cEffect, audioMasterBeginEdit, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index)
{
    return audioMaster && audioMaster(&cEffect, audioMasterEndEdit, index, 0, nullptr, 0) != 0;
}

bool AudioEffectX::updateDisplay()
{
    return audioMaster && audioMaster(&cEffect, audioMasterUpdateDisplay, 0, 0, nullptr, 0) != 0;
}

VstInt32 AudioEffectX::canHostDo(char* text)
{
    // Without a host, or without text to ask about, the answer is 0.
    if (!audioMaster || !text)
        return 0;
    return static_cast<VstInt32>(audioMaster(&cEffect, audioMasterCanDo, 0, 0, text, 0));
}

// Called only with an editor set (see dispatcher), so each case uses editor without checking it.
VstIntPtr AudioEffectX::editorDispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                       void* ptr, float opt)
{
    switch (opcode)
    {
    case effEditGetRect:
        // A null ptr answers 0 without asking the editor.
        return ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return editor->open(ptr) ? 1 : 0;
    case effEditClose:
        editor->close();
        return 0;
    case effEditIdle:
        editor->idle();
        return 0;
    case effEditKeyDown:
    case effEditKeyUp:
    {
        // index is the character, value and opt are packed into the other two fields, each cut to
        // an unsigned char; for example, an opt of 2.0 becomes 2.
        VstKeyCode key{index, static_cast<unsigned char>(value), static_cast<unsigned char>(opt)};
        bool handled = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
        return handled ? 1 : 0;
    }
    case effSetEditKnobMode:
        return editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
    default:
        return 0;
    }
}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                   float opt)
{
    // Answers 0 for the editor opcodes without an editor; the 2.x opcodes go to virtual functions,
    // and every other opcode falls to the base dispatcher.
    switch (opcode)
    {
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnobMode:
        return editor ? editorDispatch(opcode, index, value, ptr, opt) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effGetProgramNameIndexed:
        // value goes as the first argument and index as the second, the reverse of their order in
        // the dispatcher.
        return getProgramNameIndexed(static_cast<VstInt32>(value), index, static_cast<char*>(ptr))
                   ? 1
                   : 0;
    case effGetPlugCategory:
        return getPlugCategory();
    case effSetSpeakerArrangement:
        // The host passes the input arrangement in value and the output arrangement in ptr.
        return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                     static_cast<VstSpeakerArrangement*>(ptr))
                   ? 1
                   : 0;
    case effGetSpeakerArrangement:
        return getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                     static_cast<VstSpeakerArrangement**>(ptr))
                   ? 1
                   : 0;
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
        return getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
        return getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo:
        return canDo(static_cast<char*>(ptr));
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effSetProcessPrecision:
        return setProcessPrecision(static_cast<VstInt32>(value)) ? 1 : 0;
    case effVendorSpecific:
        return vendorSpecific(index, value, ptr, opt);
    // Start and stop are acknowledged with 0 and change nothing.
    case effStartProcess:
    case effStopProcess:
        return 0;
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

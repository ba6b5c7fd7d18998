// AudioEffect: the record the host holds, its static hooks and the base dispatcher.
#include "audioeffect.h"

#include "aeffeditor.h"

namespace
{
// Every static hook finds its object this way, through the object pointer the constructor stores
// in the record, so the record must belong to a live AudioEffect.
AudioEffect* effectOf(AEffect* e)
{
    return static_cast<AudioEffect*>(e->object);
}
} // namespace

// The effect starts at 44100 Hz, blocks of 1024 frames, program 0, one input and two outputs, and
// no flags; the record points the host at the static hooks below, which send each call on to the
// virtual functions.
AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), editor(nullptr), sampleRate(44100.f), blockSize(1024),
      numPrograms(numPrograms), numParams(numParams), curProgram(0), cEffect()
{
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffectClass;
    cEffect.process = processClass;
    cEffect.setParameter = setParameterClass;
    cEffect.getParameter = getParameterClass;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = 0;
    cEffect.ioRatio = 1.f;
    // The record is a member of this object, so its address stays valid exactly as long as the
    // object does, and effectOf reads this pointer back.
    cEffect.object = this;
    // A default ID that setUniqueID replaces.
    cEffect.uniqueID = vstFourCC('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processClassReplacing;
    cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

AudioEffect::~AudioEffect()
{
    // The effect owns the editor set on it, so deleting the effect also deletes its editor.
    delete editor;
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    editor = newEditor;
    // The has-editor flag follows the pointer: setting null clears it.
    setFlag(effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setFlag(VstInt32 flag, bool state)
{
    // Sets or clears just the bits of flag and leaves the others; for example, clearing
    // effFlagsHasEditor keeps effFlagsCanReplacing.
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

void AudioEffect::canProcessReplacing(bool state)
{
    setFlag(effFlagsCanReplacing, state);
}

void AudioEffect::canDoubleReplacing(bool state)
{
    setFlag(effFlagsCanDoubleReplacing, state);
}

void AudioEffect::setProgram(VstInt32 program)
{
    // The index is stored unchecked; getProgram returns it as is.
    curProgram = program;
}

// The defaults write only the terminator, so the host reads an empty string from its buffer.
void AudioEffect::getProgramName(char* name)
{
    *name = 0;
}

void AudioEffect::getParameterLabel(VstInt32, char* label)
{
    *label = 0;
}

void AudioEffect::getParameterDisplay(VstInt32, char* text)
{
    *text = 0;
}

void AudioEffect::getParameterName(VstInt32, char* text)
{
    *text = 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    // The value is applied here first, then reported to the host so it can record the change; with
    // no host only the local change happens.
    setParameter(index, value);
    if (audioMaster)
        audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, value);
}

VstInt32 AudioEffect::getMasterVersion()
{
    // Both a missing host and a host that answers 0 count as version 1.
    if (!audioMaster)
        return 1;
    VstInt32 version =
        static_cast<VstInt32>(audioMaster(&cEffect, audioMasterVersion, 0, 0, nullptr, 0));
    return version ? version : 1;
}

void AudioEffect::masterIdle()
{
    if (audioMaster)
        audioMaster(&cEffect, audioMasterIdle, 0, 0, nullptr, 0);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    // Opcodes this base does not know answer 0, so the host reads them as unsupported.
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        return 0;
    case effSetProgram:
        setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        setProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetProgramName:
        getProgramName(static_cast<char*>(ptr));
        return 0;
    case effGetParamLabel:
        getParameterLabel(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamDisplay:
        getParameterDisplay(index, static_cast<char*>(ptr));
        return 0;
    case effGetParamName:
        getParameterName(index, static_cast<char*>(ptr));
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        // A nonzero value means the effect is switched on (resume), zero means switched off
        // (suspend).
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effGetChunk:
        // A nonzero index reaches the chunk calls as their bool argument; for setChunk, value
        // carries the byte count.
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}

VstIntPtr VSTCALLBACK AudioEffect::dispatchEffectClass(AEffect* e, VstInt32 opcode,
                                                       VstInt32 index, VstIntPtr value, void* ptr,
                                                       float opt)
{
    AudioEffect* effect = effectOf(e);
    // Close runs through the dispatcher so close() is called, then the object is deleted, and its
    // editor and its record with it; the host must not use the record after this call, which
    // answers 1.
    if (opcode == effClose)
    {
        effect->dispatcher(opcode, index, value, ptr, opt);
        delete effect;
        return 1;
    }
    return effect->dispatcher(opcode, index, value, ptr, opt);
}

void VSTCALLBACK AudioEffect::processClass(AEffect*, float**, float**, VstInt32)
{
    // The accumulating process call is deprecated; every host here uses processReplacing.
}

// The replacing hooks and the parameter hooks below only resolve the object and forward to its
// virtual function.
void VSTCALLBACK AudioEffect::processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                                    VstInt32 sampleFrames)
{
    effectOf(e)->processReplacing(inputs, outputs, sampleFrames);
}

void VSTCALLBACK AudioEffect::processClassDoubleReplacing(AEffect* e, double** inputs,
                                                          double** outputs, VstInt32 sampleFrames)
{
    effectOf(e)->processDoubleReplacing(inputs, outputs, sampleFrames);
}

void VSTCALLBACK AudioEffect::setParameterClass(AEffect* e, VstInt32 index, float value)
{
    effectOf(e)->setParameter(index, value);
}

float VSTCALLBACK AudioEffect::getParameterClass(AEffect* e, VstInt32 index)
{
    return effectOf(e)->getParameter(index);
}

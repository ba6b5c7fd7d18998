// AudioEffect: the plug-in side of the VST 2.4 record, turning host calls into virtual functions.
#pragma once

#include "aeffectx.h"

class AEffEditor;

// Holds the AEffect record the host sees and routes each call on it to a virtual function; a
// plug-in derives from this and overrides what it supports.
class AudioEffect
{
public:
    AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams);
    virtual ~AudioEffect();
    // Copies are forbidden: a copied record would still point at the original object.
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    virtual VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                 float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void setProgram(VstInt32 program);
    virtual VstInt32 getProgram() { return curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name);
    virtual void getParameterLabel(VstInt32, char* label);
    virtual void getParameterDisplay(VstInt32, char* text);
    virtual void getParameterName(VstInt32, char* text);
    virtual VstInt32 getChunk(void**, bool) { return 0; }
    virtual VstInt32 setChunk(void*, VstInt32, bool) { return 0; }

    virtual void setParameter(VstInt32, float) {}
    virtual float getParameter(VstInt32) { return 0; }
    virtual void setParameterAutomated(VstInt32 index, float value);

    virtual void setSampleRate(float newRate) { sampleRate = newRate; }
    virtual void setBlockSize(VstInt32 newBlockSize) { blockSize = newBlockSize; }
    virtual void suspend() {}
    virtual void resume() {}

    // The one function every plug-in must supply; the base has no default processing.
    virtual void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) = 0;
    virtual void processDoubleReplacing(double**, double**, VstInt32) {}

    // The address handed to the host; it stays valid for the object's lifetime.
    AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() { return editor; }
    void setEditor(AEffEditor* newEditor);
    float getSampleRate() { return sampleRate; }
    VstInt32 getBlockSize() { return blockSize; }

    void canProcessReplacing(bool state = true);
    void canDoubleReplacing(bool state = true);
    // These write straight into the record, which is where the host reads the counts, delay and
    // ID.
    void setNumInputs(VstInt32 inputs) { cEffect.numInputs = inputs; }
    void setNumOutputs(VstInt32 outputs) { cEffect.numOutputs = outputs; }
    void setInitialDelay(VstInt32 delay) { cEffect.initialDelay = delay; }
    void setUniqueID(VstInt32 id) { cEffect.uniqueID = id; }

    // Host calls
    VstInt32 getMasterVersion();
    void masterIdle();

protected:
    void setFlag(VstInt32 flag, bool state);

    // May be null; each call to the host checks it first.
    audioMasterCallback audioMaster;
    // Owned: deleted in the destructor.
    AEffEditor* editor;
    float sampleRate;
    VstInt32 blockSize;
    VstInt32 numPrograms;
    VstInt32 numParams;
    VstInt32 curProgram;
    // The host's view of this effect; object points back at this instance.
    AEffect cEffect;

private:
    // Plain functions with the host's calling convention, stored in the record by the constructor.
    static VstIntPtr VSTCALLBACK dispatchEffectClass(AEffect* e, VstInt32 opcode, VstInt32 index,
                                                     VstIntPtr value, void* ptr, float opt);
    static void VSTCALLBACK processClass(AEffect* e, float** inputs, float** outputs,
                                         VstInt32 sampleFrames);
    static void VSTCALLBACK processClassReplacing(AEffect* e, float** inputs, float** outputs,
                                                  VstInt32 sampleFrames);
    static void VSTCALLBACK processClassDoubleReplacing(AEffect* e, double** inputs,
                                                        double** outputs, VstInt32 sampleFrames);
    static void VSTCALLBACK setParameterClass(AEffect* e, VstInt32 index, float value);
    static float VSTCALLBACK getParameterClass(AEffect* e, VstInt32 index);
};

// Defined by each plug-in library: creates its plug-in object for the host.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

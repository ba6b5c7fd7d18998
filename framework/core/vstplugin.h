// CVSTPlugin: the base of every plug-in class; answers the host from its configuration record.
#pragma once

#include "audioeffectx.h"
#include "changequeue.h"
#include "vstconfig.h"

#include <atomic>
#include <cstdint>

// Threads: hosts set parameters, switch programs, change the sample rate, suspend and resume
// from any thread while their audio thread processes. The host's side only stores values
// (each read and written whole) and hands every change to the audio thread, in the order it
// came; the plug-in class's processReplacing first calls applyPendingChanges, which runs
// them through the processor's setters before any sample. So the processor changes only on
// the audio thread, and a host that sets parameters between blocks on its audio thread gets
// exactly the setter calls it would get if they ran at once. A flood of more changes than a
// block applies one by one (64) ends, in that block, with the values stored last.

class CVSTPlugin : public AudioEffectX
{
public:
    CVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
               VstInt32 numPrograms, VstInt32 numParams);
    ~CVSTPlugin() override;

    // Stores the value in the current program, hands it to the audio thread and tells the
    // editor.
    void setParameter(VstInt32 index, float value) override;
    // What the host stored, as it stored it.
    float getParameter(VstInt32 index) override;
    void setParameterAutomated(VstInt32 index, float value) override;
    // Every value of the program goes through setProgramParameter, in index order; then the
    // host hears, as automated changes, of each value that differs from the program before.
    void setProgram(VstInt32 program) override;
    VstInt32 getProgram() override;
    void setProgramName(char* text) override;
    void getProgramName(char* text) override;
    void getParameterLabel(VstInt32 index, char* text) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    VstInt32 getGetTailSize() override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override;
    VstInt32 canDo(char* text) override;
    VstPlugCategory getPlugCategory() override;
    // The processor takes the rate at the start of the next block (applySampleRate), and is
    // cleared there after suspend and resume (applyReset).
    void setSampleRate(float rate) override;
    void suspend() override;
    void resume() override;
    // Our own host's request to draw the editor into an OffscreenCanvas (ptrArg) instead of a
    // window; 1 when the editor opened on it.
    VstIntPtr vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float floatArg) override;

    // Hands the finished configuration to the SDK base, applies the sample rate, selects
    // program 0 (without telling the host, which does not hold the plug-in yet) and resumes.
    // Every plug-in class calls it last in its constructor.
    virtual void init();
    virtual float getParameterNormalised(VstInt32 index);
    // The stored value in the parameter's unit: min + (max - min) x normalised.
    virtual float getParameterValue(VstInt32 index);
    // A host's normalised value as the processor gets it: limited to 0..1 (NaN as 0), in
    // the parameter's unit. 0 for an index that is no parameter.
    float limitedValue(VstInt32 index, float normalised) const;
    virtual void getParameterDisplayWithLabel(VstInt32 index, char* text);
    virtual float getParameterDefault(VstInt32 index);
    // "Name v2.8.7 " and "v2.8.7 ", at most 40 characters.
    virtual bool getNameAndVersion(char* text);
    virtual bool getVersionText(char* text);
    virtual VstInt32 getTailSize();

    static constexpr int kVersionTextLength = 40;

protected:
    bool isParameter(VstInt32 index) const;
    // Stores a value in the current program without handing it to the audio thread.
    void storeParameter(VstInt32 index, float value);
    // Stores a value in the current program and hands it to the audio thread, without
    // telling the editor.
    void handOverParameter(VstInt32 index, float value);
    // Where the editor's controls learn a parameter's normalised value: the editor's
    // setParameter, safe from any thread.
    virtual void tellEditor(VstInt32 index, float value);
    // The host learns of a parameter's new value as an automated change: the value in effect,
    // limited to 0..1, since hosts take what they hear as a normalised value.
    virtual void tellHost(VstInt32 index, float value);
    // How a program's stored value is applied when the program is selected: through the
    // virtual setParameter, unless a plug-in applies its programs otherwise.
    virtual void setProgramParameter(VstInt32 index, float value) { setParameter(index, value); }
    // From any thread: the processor gets the sample rate, or is cleared, at the start of the
    // next block, in order with the parameter changes.
    void deferSampleRate(float rate);
    void deferReset();
    // The audio thread, before the first sample of each block: every change since the last
    // block, in the order it came, through the three functions below. No lock, no allocation.
    void applyPendingChanges();

    // One parameter's processor setter: the stored value limited to 0..1 (NaN as 0) and
    // that in the parameter's unit. A host's value outside 0..1 never reaches a processor.
    virtual void applyParameter(VstInt32, float /*normalised*/, float /*unitValue*/) {}
    virtual void applySampleRate(float) {}
    virtual void applyReset() {}

    CVSTConfig* config;

private:
    // Switches to the program and applies its values; false for an index that is none.
    bool selectProgram(VstInt32 program);
    void appendVersionDigits(char* text);
    void defer(int32_t what, float value);
    void applyChange(int32_t what, float value);
    float unitValueOf(VstInt32 index, float normalised) const;

    std::atomic<VstInt32> currentProgram{0};
    CChangeQueue changes;
    // What could not be handed over because the queue was full; the audio thread then
    // applies the stored values instead.
    std::atomic<uint32_t> lostChanges{0};
    std::atomic<float> requestedSampleRate{44100.f};
};

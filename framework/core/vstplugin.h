// CVSTPlugin: the base of every plug-in class; answers the host from its configuration record.
#pragma once

#include "audioeffectx.h"
#include "vstconfig.h"

class CVSTPlugin : public AudioEffectX
{
public:
    CVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
               VstInt32 numPrograms, VstInt32 numParams);
    ~CVSTPlugin() override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setParameterAutomated(VstInt32 index, float value) override;
    void setProgram(VstInt32 program) override;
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

    // Hands the finished configuration to the SDK base, applies the sample rate, selects
    // program 0 and resumes. Every plug-in class calls it last in its constructor.
    virtual void init();
    virtual float getParameterNormalised(VstInt32 index);
    // The stored value in the parameter's unit: min + (max - min) x normalised.
    virtual float getParameterValue(VstInt32 index);
    virtual void getParameterDisplayWithLabel(VstInt32 index, char* text);
    virtual float getParameterDefault(VstInt32 index);
    // "Name v2.8.7 " and "v2.8.7 ", at most 40 characters.
    virtual bool getNameAndVersion(char* text);
    virtual bool getVersionText(char* text);
    virtual VstInt32 getTailSize();

    static constexpr int kVersionTextLength = 40;

protected:
    bool isParameter(VstInt32 index) const;

    CVSTConfig* config;

private:
    void appendVersionDigits(char* text);
};

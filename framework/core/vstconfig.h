// CVSTConfig: a plug-in's identity, capability answers, parameter table and program values.
#pragma once

#include <atomic>
#include <cstdint>

// The capability strings a host may ask about, in the order of CVSTConfig::canDoTable,
// with the answers (1 yes, -1 no) a new record gives.
struct CanDoEntry
{
    const char* text;
    int32_t answer;
};
constexpr int kNumCanDos = 22;
extern const CanDoEntry kCanDoDefaults[kNumCanDos];

class CVSTConfig
{
public:
    CVSTConfig(int32_t numPrograms, int32_t numParams);
    virtual ~CVSTConfig();
    CVSTConfig(const CVSTConfig&) = delete;
    CVSTConfig& operator=(const CVSTConfig&) = delete;

    // Name, label and format are cut to 8 characters; min, max and default are in the
    // parameter's unit, and the default is stored normalised in every program.
    virtual void setParameterInfo(int32_t index, const char* name, const char* label, float min,
                                  float max, float def, const char* format);
    // Values in the parameters' units, one per parameter; uses the ranges in force.
    virtual void setProgramInfo(int32_t index, const char* name, const float* values);
    // A plug-in's identity: its unique ID, its file name as effect name (cut to 32
    // characters) and product string (64), no initial delay, no tail length, and whether
    // it has no tail at all.
    void setIdentity(int32_t id, const char* fileName, bool hasNoTail = false);

    char vendor[64 + 1];
    int32_t vendorVersion;
    int32_t uniqueId;
    char effectName[32 + 1];
    char productString[64 + 1];
    int32_t numInputs;
    int32_t numOutputs;
    bool canProcessReplacing;
    bool canDoubleReplacing;
    bool noTail;
    int32_t tailSize;
    int32_t initialDelay;
    int32_t category;
    int32_t canDoTable[kNumCanDos];
    int32_t numParams;
    int32_t numPrograms;
    char** programNames;
    char** paramNames;
    char** paramLabels;
    float* paramMin;
    float* paramMax;
    float* paramDefault;
    // Hosts set and read values from several threads at once: each value is read and
    // written whole.
    std::atomic<float>** programValues;
    char** paramFormat;

private:
    float normalise(int32_t index, float unitValue) const;
};

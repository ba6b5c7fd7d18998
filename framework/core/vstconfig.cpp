// CVSTConfig: a plug-in's identity, capability answers, parameter table and program values.
#include "vstconfig.h"

#include "boundedtext.h"

#include "aeffectx.h"

namespace
{
constexpr int kProgramNameLength = kVstMaxProgNameLen;
constexpr int kParamTextLength = kVstMaxParamStrLen;

// Allocates length + 1 characters so that a text of the full length still has room for its
// terminator, and starts it empty.
char* newText(int length)
{
    char* text = new char[length + 1];
    text[0] = 0;
    return text;
}

// Frees each of count texts and then the array itself, so count must match what the constructor
// allocated.
void deleteTexts(char** texts, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        delete[] texts[i];
    delete[] texts;
}
} // namespace

// Default answers: channel layouts up to two in and two out are supported, nothing else.
const CanDoEntry kCanDoDefaults[kNumCanDos] = {
    {"plugAsChannelInsert", 1}, {"plugAsSend", 1},           {"mixDryWet", 1},
    {"1in1out", 1},             {"1in2out", 1},              {"2in1out", 1},
    {"2in2out", 1},             {"2in4out", -1},             {"4in2out", -1},
    {"4in4out", -1},            {"4in8out", -1},             {"8in4out", -1},
    {"8in8out", -1},            {"sendVstEvents", -1},       {"sendVstMidiEvent", -1},
    {"receiveVstEvents", -1},   {"receiveVstMidiEvent", -1}, {"receiveVstTimeInfo", -1},
    {"offline", -1},            {"noRealTime", -1},          {"midiProgramNames", -1},
    {"bypass", -1},
};

// Every program starts with all values at 0.5, which is the default of the 0..1 range that each
// parameter gets below.
CVSTConfig::CVSTConfig(int32_t numPrograms, int32_t numParams)
    : vendorVersion(2870), uniqueId(vstFourCC('Q', 'N', 'V', 'P')), numInputs(2), numOutputs(2),
      canProcessReplacing(true), canDoubleReplacing(false), noTail(false), tailSize(0),
      initialDelay(0), category(kPlugCategEffect), numParams(numParams),
      numPrograms(numPrograms)
{
    boundedCopy(vendor, "Quenbright", kVstMaxVendorStrLen);
    boundedCopy(effectName, "VSTPlugin", kVstMaxEffectNameLen);
    boundedCopy(productString, "VSTPlugin", kVstMaxProductStrLen);
    // A per-record copy of the shared defaults, so that a plug-in can change its own answers.
    for (int i = 0; i < kNumCanDos; i++)
        canDoTable[i] = kCanDoDefaults[i].answer;

    programNames = new char*[numPrograms];
    programValues = new std::atomic<float>*[numPrograms];
    paramNames = new char*[numParams];
    paramLabels = new char*[numParams];
    paramFormat = new char*[numParams];
    paramMin = new float[numParams];
    paramMax = new float[numParams];
    paramDefault = new float[numParams];

    for (int32_t i = 0; i < numPrograms; i++)
    {
        programNames[i] = newText(kProgramNameLength);
        // Indices up to 9 get a leading zero: 3 gives "Program 03" and 12 gives "Program 12".
        boundedFormat(programNames[i], kProgramNameLength, i <= 9 ? "Program 0%1d" : "Program %1d",
                      i);
        programValues[i] = new std::atomic<float>[numParams];
        for (int32_t p = 0; p < numParams; p++)
            programValues[i][p].store(0.5f);
    }
    for (int32_t i = 0; i < numParams; i++)
    {
        paramNames[i] = newText(kParamTextLength);
        paramLabels[i] = newText(kParamTextLength);
        paramFormat[i] = newText(kParamTextLength);
        boundedFormat(paramNames[i], kParamTextLength, "Par %1d", i);
        boundedFormat(paramLabels[i], kParamTextLength, "Lab %1d", i);
        boundedCopy(paramFormat[i], "%3.2f", kParamTextLength);
        paramMin[i] = 0.f;
        paramMax[i] = 1.f;
        paramDefault[i] = 0.5f;
    }
}

// Frees in the same counts the constructor allocated with, so numPrograms and numParams must not
// change in between.
CVSTConfig::~CVSTConfig()
{
    deleteTexts(programNames, numPrograms);
    for (int32_t i = 0; i < numPrograms; i++)
        delete[] programValues[i];
    delete[] programValues;
    deleteTexts(paramNames, numParams);
    deleteTexts(paramLabels, numParams);
    deleteTexts(paramFormat, numParams);
    delete[] paramMin;
    delete[] paramMax;
    delete[] paramDefault;
    numPrograms = 0;
    numParams = 0;
}

void CVSTConfig::setIdentity(int32_t id, const char* fileName, bool hasNoTail)
{
    uniqueId = id;
    boundedCopy(effectName, fileName, kVstMaxEffectNameLen);
    boundedCopy(productString, fileName, kVstMaxProductStrLen);
    initialDelay = 0;
    tailSize = 0;
    noTail = hasNoTail;
}

// Maps a value in the parameter's unit onto its range. For example, with min 20 and max 20000, the
// value 1010 gives 990 / 19980 ≈ 0.0496. Values outside the range land outside 0..1, and nothing
// limits them here.
float CVSTConfig::normalise(int32_t index, float unitValue) const
{
    return (unitValue - paramMin[index]) / (paramMax[index] - paramMin[index]);
}

void CVSTConfig::setParameterInfo(int32_t index, const char* name, const char* label, float min,
                                  float max, float def, const char* format)
{
    // An index that is no parameter is ignored without any sign to the caller.
    if (index < 0 || index >= numParams)
        return;
    boundedCopy(paramNames[index], name, kParamTextLength);
    boundedCopy(paramLabels[index], label, kParamTextLength);
    boundedCopy(paramFormat[index], format, kParamTextLength);
    // The range must be stored before normalise, which reads it.
    paramMin[index] = min;
    paramMax[index] = max;
    float normalised = normalise(index, def);
    paramDefault[index] = normalised;
    // The new default overwrites this parameter in every program, so program values set earlier by
    // setProgramInfo are lost for this index.
    for (int32_t p = 0; p < numPrograms; p++)
        programValues[p][index].store(normalised);
}

void CVSTConfig::setProgramInfo(int32_t index, const char* name, const float* values)
{
    if (index < 0 || index >= numPrograms)
        return;
    boundedCopy(programNames[index], name, kProgramNameLength);
    // values must hold numParams entries. Each one is normalised against the ranges set so far, so
    // setParameterInfo must come first.
    for (int32_t i = 0; i < numParams; i++)
        programValues[index][i].store(normalise(i, values[i]));
}

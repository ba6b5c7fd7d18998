// CVSTPlugin: the base of every plug-in class; answers the host from its configuration record.
#include "vstplugin.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/offscreencanvas.h"

#include "boundedtext.h"
#include "normalised.h"

#include <cmath>
#include <cstring>

namespace
{
// What a change in the queue is, besides a parameter index.
constexpr int32_t kSampleRateChange = -1;
constexpr int32_t kResetChange = -2;
// Room for every parameter of many program switches between two blocks.
constexpr int32_t kQueueCapacity = 1024;
// The most changes one block applies one by one. A host that makes more between two blocks
// floods the plug-in: the rest of the queue then only counts, and the block applies the
// stored values once, so that the audio thread's work stays bounded.
constexpr int32_t kChangesInOrder = 64;

// What the lost-change flags hold.
constexpr uint32_t kLostParameter = 1;
constexpr uint32_t kLostSampleRate = 2;
constexpr uint32_t kLostReset = 4;

uint32_t lostFlag(int32_t what)
{
    return what == kSampleRateChange ? kLostSampleRate
           : what == kResetChange    ? kLostReset
                                     : kLostParameter;
}
} // namespace

CVSTPlugin::CVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                       VstInt32 numPrograms, VstInt32 numParams)
    : AudioEffectX(audioMaster, numPrograms, numParams),
      config(new CVSTConfig(numPrograms, numParams)), changes(kQueueCapacity)
{
    config->numInputs = numInputs;
    config->numOutputs = numOutputs;
}

CVSTPlugin::~CVSTPlugin()
{
    CVSTConfig* record = config;
    config = nullptr;
    delete record;
}

bool CVSTPlugin::isParameter(VstInt32 index) const
{
    return index >= 0 && index < config->numParams;
}

void CVSTPlugin::setParameter(VstInt32 index, float value)
{
    if (!isParameter(index))
        return;
    handOverParameter(index, value);
    tellEditor(index, value);
}

void CVSTPlugin::handOverParameter(VstInt32 index, float value)
{
    storeParameter(index, value);
    defer(index, value);
}

void CVSTPlugin::tellEditor(VstInt32 index, float value)
{
    if (AEffGUIEditor* guiEditor = dynamic_cast<AEffGUIEditor*>(editor))
        guiEditor->setParameter(index, value);
}

void CVSTPlugin::setSampleRate(float rate)
{
    deferSampleRate(rate);
}

void CVSTPlugin::suspend()
{
    AudioEffectX::suspend();
    deferReset();
}

void CVSTPlugin::resume()
{
    AudioEffectX::resume();
    deferReset();
}

void CVSTPlugin::storeParameter(VstInt32 index, float value)
{
    if (isParameter(index))
        config->programValues[currentProgram.load()][index].store(value);
}

void CVSTPlugin::deferSampleRate(float rate)
{
    requestedSampleRate.store(rate);
    defer(kSampleRateChange, rate);
}

void CVSTPlugin::deferReset()
{
    defer(kResetChange, 0.f);
}

void CVSTPlugin::defer(int32_t what, float value)
{
    if (!changes.push(what, value))
        lostChanges.fetch_or(lostFlag(what), std::memory_order_release);
}

void CVSTPlugin::applyPendingChanges()
{
    CChangeQueue::Change change;
    int32_t taken = 0;
    for (; taken < kChangesInOrder && changes.pop(change); taken++)
        applyChange(change.what, change.value);
    // At most one queue's worth, so that a host thread that never stops setting cannot hold
    // the block up; what is left comes with the next block.
    uint32_t flooded = 0;
    for (; taken < kQueueCapacity && changes.pop(change); taken++)
        flooded |= lostFlag(change.what);
    if (flooded)
        lostChanges.fetch_or(flooded, std::memory_order_relaxed);
    const uint32_t lost = lostChanges.exchange(0, std::memory_order_acquire);
    if (lost & kLostSampleRate)
        applySampleRate(requestedSampleRate.load());
    if (lost & kLostReset)
        applyReset();
    if (lost & kLostParameter)
        for (VstInt32 i = 0; i < config->numParams; i++)
            applyChange(i, getParameterNormalised(i));
}

void CVSTPlugin::applyChange(int32_t what, float value)
{
    if (what == kSampleRateChange)
        applySampleRate(value);
    else if (what == kResetChange)
        applyReset();
    else if (isParameter(what))
    {
        const float normalised = limitNormalised(value);
        applyParameter(what, normalised, unitValueOf(what, normalised));
    }
}

float CVSTPlugin::getParameter(VstInt32 index)
{
    return getParameterNormalised(index);
}

void CVSTPlugin::setParameterAutomated(VstInt32 index, float value)
{
    if (!isParameter(index))
        return;
    // Applying the change may report more of it (a linked parameter), and the host may close
    // the editor from inside that report: the editor's change then reaches it no further.
    const bool fromOpenEditor = editor && editor->isOpen();
    setParameter(index, value);
    if (fromOpenEditor && !editor->isOpen())
        return;
    tellHost(index, value);
}

void CVSTPlugin::tellHost(VstInt32 index, float value)
{
    if (audioMaster)
        audioMaster(&cEffect, audioMasterAutomate, index, 0, nullptr, limitNormalised(value));
}

void CVSTPlugin::setProgram(VstInt32 program)
{
    const VstInt32 before = currentProgram.load();
    if (!selectProgram(program))
        return;
    // The host's own controls of the parameters still show the program before. An automated
    // change is what hosts take into their controls (a request to update the display moves
    // none of Ardour's, and marks its preset as changed by the user).
    for (VstInt32 i = 0; i < config->numParams; i++)
        if (config->programValues[program][i].load() != config->programValues[before][i].load())
            tellHost(i, getParameterNormalised(i));
}

bool CVSTPlugin::selectProgram(VstInt32 program)
{
    if (program < 0 || program >= config->numPrograms)
        return false;
    currentProgram.store(program);
    for (VstInt32 i = 0; i < config->numParams; i++)
        setProgramParameter(i, config->programValues[program][i].load());
    // Every control redraws, at the window's next idle: a host may switch programs from
    // any thread.
    if (AEffGUIEditor* guiEditor = dynamic_cast<AEffGUIEditor*>(editor))
        guiEditor->requestRedraw();
    return true;
}

VstInt32 CVSTPlugin::getProgram()
{
    return currentProgram.load();
}

void CVSTPlugin::setProgramName(char* text)
{
    if (text)
        boundedCopy(config->programNames[currentProgram.load()], text, kVstMaxProgNameLen);
}

void CVSTPlugin::getProgramName(char* text)
{
    if (text)
        boundedCopy(text, config->programNames[currentProgram.load()], kVstMaxProgNameLen);
}

void CVSTPlugin::getParameterLabel(VstInt32 index, char* text)
{
    if (isParameter(index) && text)
        boundedCopy(text, config->paramLabels[index], kVstMaxParamStrLen);
}

void CVSTPlugin::getParameterDisplay(VstInt32 index, char* text)
{
    // What runs, not a host's value beyond the range.
    if (isParameter(index) && text)
        boundedFormat(text, kVstMaxParamStrLen, config->paramFormat[index],
                      static_cast<double>(limitedValue(index, getParameterNormalised(index))));
}

void CVSTPlugin::getParameterName(VstInt32 index, char* text)
{
    if (isParameter(index) && text)
        boundedCopy(text, config->paramNames[index], kVstMaxParamStrLen);
}

bool CVSTPlugin::getProgramNameIndexed(VstInt32, VstInt32 index, char* text)
{
    if (index < 0 || index >= config->numPrograms || !text)
        return false;
    boundedCopy(text, config->programNames[index], kVstMaxProgNameLen);
    return true;
}

VstInt32 CVSTPlugin::getGetTailSize()
{
    return config->tailSize;
}

bool CVSTPlugin::getEffectName(char* text)
{
    if (!text)
        return false;
    boundedCopy(text, config->effectName, kVstMaxEffectNameLen);
    return true;
}

bool CVSTPlugin::getVendorString(char* text)
{
    if (!text)
        return false;
    boundedCopy(text, config->vendor, kVstMaxVendorStrLen);
    return true;
}

bool CVSTPlugin::getProductString(char* text)
{
    if (!text)
        return false;
    boundedCopy(text, config->productString, kVstMaxProductStrLen);
    return true;
}

VstInt32 CVSTPlugin::getVendorVersion()
{
    return config->vendorVersion;
}

VstInt32 CVSTPlugin::canDo(char* text)
{
    if (!text)
        return -1;
    for (int i = 0; i < kNumCanDos; i++)
        if (std::strcmp(text, kCanDoDefaults[i].text) == 0)
            return config->canDoTable[i];
    return -1;
}

VstPlugCategory CVSTPlugin::getPlugCategory()
{
    return static_cast<VstPlugCategory>(config->category);
}

VstIntPtr CVSTPlugin::vendorSpecific(VstInt32 lArg, VstIntPtr lArg2, void* ptrArg, float)
{
    if (!isOffscreenEditorRequest(lArg, lArg2))
        return 0;
    AEffGUIEditor* guiEditor = dynamic_cast<AEffGUIEditor*>(editor);
    return guiEditor && guiEditor->openOffscreen(static_cast<OffscreenCanvas*>(ptrArg)) ? 1 : 0;
}

void CVSTPlugin::init()
{
    canProcessReplacing(true);
    setNumInputs(config->numInputs);
    setNumOutputs(config->numOutputs);
    setInitialDelay(config->initialDelay);
    canDoubleReplacing(config->canDoubleReplacing);
    noTail(config->noTail);
    setUniqueID(config->uniqueId);
    setSampleRate(getSampleRate());
    // No host holds the plug-in yet to hear of its parameters.
    selectProgram(0);
    resume();
    // No host holds the plug-in yet: the processor takes program 0 now, on this thread.
    applyPendingChanges();
}

float CVSTPlugin::getParameterNormalised(VstInt32 index)
{
    return isParameter(index) ? config->programValues[currentProgram.load()][index].load() : 0.f;
}

float CVSTPlugin::getParameterValue(VstInt32 index)
{
    if (!isParameter(index))
        return 0.f;
    const float normalised = getParameterNormalised(index);
    // A host's NaN is stored as given, but reads as the parameter's minimum.
    return unitValueOf(index, std::isnan(normalised) ? 0.f : normalised);
}

float CVSTPlugin::limitedValue(VstInt32 index, float normalised) const
{
    return isParameter(index) ? unitValueOf(index, limitNormalised(normalised)) : 0.f;
}

float CVSTPlugin::unitValueOf(VstInt32 index, float normalised) const
{
    const float min = config->paramMin[index];
    return min + (config->paramMax[index] - min) * normalised;
}

void CVSTPlugin::getParameterDisplayWithLabel(VstInt32 index, char* text)
{
    if (!isParameter(index) || !text)
        return;
    char display[kVstMaxParamStrLen + 1] = {};
    char label[kVstMaxParamStrLen + 1] = {};
    getParameterDisplay(index, display);
    getParameterLabel(index, label);
    boundedCopy(text, display, kVstMaxParamStrLen);
    boundedAppend(text, label, kVstMaxParamStrLen);
}

float CVSTPlugin::getParameterDefault(VstInt32 index)
{
    return isParameter(index) ? config->paramDefault[index] : 0.f;
}

void CVSTPlugin::appendVersionDigits(char* text)
{
    double version = config->vendorVersion;
    double major = std::trunc(version * 0.001);
    double minor = std::trunc((version - 1000 * major) * 0.01);
    double patch = std::trunc((version - 1000 * major - 100 * minor) * 0.1);
    char digits[kVersionTextLength + 1];
    boundedFormat(digits, kVersionTextLength, "%d.%d.%d ", static_cast<int>(major),
                  static_cast<int>(minor), static_cast<int>(patch));
    boundedAppend(text, digits, kVersionTextLength);
}

bool CVSTPlugin::getNameAndVersion(char* text)
{
    if (!text)
        return false;
    getEffectName(text);
    boundedAppend(text, " v", kVersionTextLength);
    appendVersionDigits(text);
    return true;
}

bool CVSTPlugin::getVersionText(char* text)
{
    if (!text)
        return false;
    boundedCopy(text, "v", kVersionTextLength);
    appendVersionDigits(text);
    return true;
}

VstInt32 CVSTPlugin::getTailSize()
{
    return config->tailSize;
}

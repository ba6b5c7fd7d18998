// CMyVSTPlugin of QN_Orvalis: the stereo and 5.1 loudness meter as a VST 2.4 effect.
#include "myvstplugin.h"

#include "myvsteditor.h"

#include "minmax.h"

#include <cstring>

namespace Orvalis
{
namespace
{
// The capability answers that differ from, or restate, the record's defaults.
constexpr CanDoEntry kCapabilities[] = {
    {"1in1out", 1}, {"1in2out", -1}, {"2in1out", -1},
    {"2in2out", 1}, {"4in4out", 1},  {"8in8out", -1},
};

// For each entry, every default with the same text takes the entry's answer. An entry whose text
// matches no default changes nothing.
void setCapabilities(CVSTConfig& config)
{
    for (const CanDoEntry& capability : kCapabilities)
        for (int i = 0; i < kNumCanDos; i++)
            if (std::strcmp(kCanDoDefaults[i].text, capability.text) == 0)
                config.canDoTable[i] = capability.answer;
}
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs,
                           VstInt32 numOutputs, VstInt32 numPrograms, VstInt32 numParams)
    : CLoudnessPlugin(audioMaster, numInputs, numOutputs, numPrograms, numParams),
      busChannels(kNumChannels)
{
    // This sets the plug-in's four-character identifier and its name.
    config->setIdentity(vstFourCC('Q', 'N', 'O', 'V'), "QN_Orvalis");
    config->canProcessReplacing = true;
    setCapabilities(*config);
    setParameterTable(*config, kParameters, kNumParams);
    // init() runs only after identity, capabilities and parameter table are set.
    init();
    // Last: the editor hands itself to the SDK base, which owns it.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

void CMyVSTPlugin::applyParameter(VstInt32 index, float normalised, float v)
{
    // "ChanMode" is handled here, and every other parameter goes to the shared handling.
    if (index == kChanMode)
        applyChannelMode(v);
    else
        CLoudnessPlugin::applyParameter(index, normalised, v);
}

void CMyVSTPlugin::applyChannelMode(float unitValue)
{
    // 0 automatic (the host's bus), 1 stereo, 2 5.1.
    const int8_t channels = unitValue < 0.5f   ? minChar(busChannels.load(), kNumChannels)
                            : unitValue < 1.5f ? 2
                                               : 6;
    setActiveChannels(channels);
}

bool CMyVSTPlugin::setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                                         VstSpeakerArrangement* pluginOutput)
{
    // Without both arrangements the call is refused and the stored width stays as it was.
    if (!pluginInput || !pluginOutput)
        return false;
    int32_t width = minInt(pluginInput->numChannels, pluginOutput->numChannels);
    // The narrower side is clamped to 0 to 127 so it fits int8_t. For example, 8 inputs and 6
    // outputs give 6.
    int8_t channels = static_cast<int8_t>(minInt(maxInt(width, 0), 127));
    // exchange stores the new width and returns the old one. Only a real change reapplies
    // "ChanMode" with its current value, so automatic mode picks up the new width.
    if (channels != busChannels.exchange(channels))
        setParameter(kChanMode, getParameterNormalised(kChanMode));
    return true;
}
} // namespace Orvalis

AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    // Inputs and outputs both get kNumChannels, six.
    return new Orvalis::CMyVSTPlugin(audioMaster, Orvalis::kNumChannels, Orvalis::kNumChannels,
                                     Orvalis::kNumPrograms, Orvalis::kNumParams);
}

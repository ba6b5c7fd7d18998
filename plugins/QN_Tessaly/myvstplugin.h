// CMyVSTPlugin of QN_Tessaly: the compact stereo loudness meter as a VST 2.4 effect.
#pragma once

#include "loudnessplugin.h"

namespace Tessaly
{
// The loudness meter's first four parameters: "Mode", "Process", "Reset", "Hostsync".
constexpr VstInt32 kNumParams = LoudnessMeter::kChanMode;
constexpr VstInt32 kNumPrograms = LoudnessMeter::kNumPrograms;
constexpr VstInt32 kNumChannels = 2;

class CMyVSTPlugin : public CLoudnessPlugin
{
public:
    CMyVSTPlugin(audioMasterCallback audioMaster, VstInt32 numInputs, VstInt32 numOutputs,
                 VstInt32 numPrograms, VstInt32 numParams);
    ~CMyVSTPlugin() override;
};
} // namespace Tessaly

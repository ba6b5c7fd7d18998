// The parameters and the handling of them that both loudness meters share.
#include "loudnessmeter.h"

#include "loudnessscales.h"

#include "normalised.h"

namespace LoudnessMeter
{
// The 11 at which "Mode" ends is the last row of the twelve loudness scales, the same number
// loudnessScaleIndex divides by.
const ParameterInfo kParameters[kNumParams] = {
    {"Mode", "", 0.f, 11.f, 0.f, "%2.1f"},    {"Process", "", 0.f, 1.f, 1.f, "%2.1f"},
    {"Reset", "", 0.f, 1.f, 0.f, "%2.1f"},    {"Hostsync", "", 0.f, 1.f, 0.f, "%2.1f"},
    {"ChanMode", "", 0.f, 2.f, 0.f, "%2.0f"}, {"GraphMde", "", 0.f, 7.f, 0.f, "%2.0f"},
};

void applyParameter(COrvalis& engine, VstInt32 index, float value, float unitValue)
{
    switch (index)
    {
    case kMode:
        // Only the chosen row's gated flag reaches the engine. For example, unit value 4 picks
        // "LKFS ATSC A/85", which turns gating off.
        engine.setGating(kLoudnessScales[loudnessScaleIndex(unitValue)].gated);
        break;
    case kProcess:
        // The switches read the normalised value, and anything above one half counts as on.
        engine.setRunning(value > 0.5f);
        break;
    case kReset:
        // Only a value above one half requests a reset, so writing 0 back afterwards asks for
        // nothing.
        if (value > 0.5f)
            engine.requestReset();
        break;
    case kHostSync:
        engine.setHostSync(value > 0.5f);
        break;
    default:
        break;
    }
}

bool asksForReset(VstInt32 index, float value)
{
    return index == kReset && limitNormalised(value) > 0.5f;
}

bool isHostPlaying(AudioEffectX& plugin)
{
    // A host may give no time information, and then the null check makes the transport count as
    // stopped.
    VstTimeInfo* time = plugin.getTimeInfo(kVstTransportPlaying);
    return time && (time->flags & kVstTransportPlaying);
}
} // namespace LoudnessMeter

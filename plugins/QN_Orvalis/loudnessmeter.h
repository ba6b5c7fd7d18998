// The parameters and the handling of them that both loudness meters share.
#pragma once

#include "audioeffectx.h"
#include "orvalis.h"
#include "parametertable.h"

namespace LoudnessMeter
{
// The loudness meter's parameters in index order; the compact meter has the first four.
enum Parameter
{
    kMode,
    kProcess,
    kReset,
    kHostSync,
    kChanMode,
    kGraphMode,
    kNumParams
};
extern const ParameterInfo kParameters[kNumParams];
constexpr VstInt32 kNumPrograms = 16;

// Applies "Mode", "Process", "Reset" or "Hostsync" to the engine, given the normalised and
// the unit value.
void applyParameter(COrvalis& engine, VstInt32 index, float value, float unitValue);
// Whether a host's value for a parameter asks "Reset" to clear the measurement: the caller
// then returns the momentary parameter to 0.
bool asksForReset(VstInt32 index, float value);

// Whether the host's transport plays; a host without time information counts as stopped.
bool isHostPlaying(AudioEffectX& plugin);
} // namespace LoudnessMeter

// The ranges the hum remover's settings keep, shared by the plug-in class and the response
// view, so that the view draws what the processor runs.
#pragma once

#include "brennow.h"

#include "minmax.h"

#include <cstdint>

namespace Brennow
{
// The "Hum freq" and "Hum gain" parameters' ranges, in Hz and dB.
constexpr float kMinHumFreq = 45.f;
constexpr float kMaxHumFreq = 65.f;
constexpr float kMinHumGain = -40.f;
constexpr float kMaxHumGain = 0.f;

// The notch count of a "NrHarmcs" value: rounded, and limited to 0..40 before it becomes an
// integer, since a host may store any value (NaN gives 0).
inline int8_t harmonicCount(float v)
{
    return static_cast<int8_t>(clampFloat(v + 0.5f, 0.f, CBrennow::kMaxHarmonics));
}
} // namespace Brennow

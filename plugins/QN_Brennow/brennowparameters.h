// The hum remover's parameters, and how a value of one becomes a setting of the processor or
// of the response view, so that the view draws what the processor runs.
#pragma once

#include "brennow.h"

#include "minmax.h"
#include "parametertable.h"

#include "aeffect.h"

#include <cstdint>

namespace Brennow
{
enum Parameter
{
    kDCFreq,
    kHumFreq,
    kHumGain,
    kHarmonics,
    kOddOnly,
    kFilterQ,
    kNumParams
};

inline constexpr ParameterInfo kParameters[kNumParams] = {
    {"DC freq", "Hz", 10.f, 500.f, 20.f, "%3.1f"},
    {"Hum freq", "Hz", 45.f, 65.f, 50.f, "%2.1f"},
    {"Hum gain", "dB", -40.f, 0.f, 0.f, "%+2.1f"},
    {"NrHarmcs", "", 0.f, 40.f, 3.f, "%1.0f"},
    {"Odd only", "", 0.f, 1.f, 1.f, "%1.0f"},
    {"Filter Q", "", 20.f, 1000.f, 100.f, "%2.1f"},
};

// The notch count of a "NrHarmcs" value: rounded, and limited to 0..40 before it becomes an
// integer, since a host may store any value (NaN gives 0).
inline int8_t harmonicCount(float v)
{
    return static_cast<int8_t>(clampFloat(v + 0.5f, 0.f, CBrennow::kMaxHarmonics));
}

// Sets one parameter's value, in its unit, on the processor or on the response view: both
// take the same settings through setters of the same names.
template <class Target> void applySetting(Target& target, VstInt32 index, float unitValue)
{
    switch (index)
    {
    case kDCFreq:
        target.setDCFreq(unitValue);
        break;
    case kHumFreq:
        target.setHumFreq(unitValue);
        break;
    case kHumGain:
        target.setGain(unitValue);
        break;
    case kHarmonics:
        target.setHarmonics(harmonicCount(unitValue));
        break;
    case kOddOnly:
        target.setOddOnly(unitValue > 0.5f);
        break;
    case kFilterQ:
        target.setQ(unitValue);
        break;
    default:
        break;
    }
}
} // namespace Brennow

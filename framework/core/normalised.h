// A host's normalised parameter value limited to the range that controls and processors use,
// and the choice it selects.
#pragma once

#include <cmath>
#include <cstdint>

// Hosts may store anything (above 1, below 0, infinite, NaN); what is shown or run is 0..1,
// with NaN counted as 0, the parameter's minimum.
inline float limitNormalised(float value)
{
    return value > 0.f ? (value < 1.f ? value : 1.f) : 0.f;
}

// The choice 0..count - 1 of a parameter whose count choices (at least 1) spread evenly over
// 0..1: the nearest one to the limited value, halves rounding up.
inline int32_t choiceIndex(float normalised, int32_t count)
{
    return static_cast<int32_t>(
        std::round(limitNormalised(normalised) * static_cast<float>(count - 1)));
}

// A host's normalised parameter value limited to the range that controls and processors use.
#pragma once

// Hosts may store anything (above 1, below 0, infinite, NaN); what is shown or run is 0..1,
// with NaN counted as 0, the parameter's minimum.
inline float limitNormalised(float value)
{
    return value > 0.f ? (value < 1.f ? value : 1.f) : 0.f;
}

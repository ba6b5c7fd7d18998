// Setter helpers of the signal-processing blocks: the sample-rate clamp and store-if-changed.
#pragma once

#include "minmax.h"

// 22050..192000 Hz; NaN and -infinity count as the lowest rate, +infinity as the highest.
inline float clampSampleRate(float rate)
{
    return clampFloat(rate, 22050.f, 192000.f);
}

// Stores value in field and says whether that changed it, so a setter given the value it
// already holds can return without recomputing.
template <typename T> bool changeTo(T& field, T value)
{
    if (value == field)
        return false;
    field = value;
    return true;
}

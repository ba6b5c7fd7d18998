// limitSample: what of a sample may enter a recursive filter or a measurement.
#pragma once

#include "minmax.h"

#include <cmath>

// Far above full scale (+200 dBFS), yet low enough that no filter, square or sum of a
// processor overflows single precision.
constexpr float kSampleLimit = 1e10f;

// One NaN or infinity from upstream would stay in a recursive filter's state for good, and
// a huge finite sample (1e30, a host's gain fault) would overflow it to infinity: a sample
// that is not a finite number counts as silence, a larger one as the limit. Every sample of
// real audio passes unchanged.
inline float limitSample(float x)
{
    if (!std::isfinite(x))
        return 0.f;
    return clampFloat(x, -kSampleLimit, kSampleLimit);
}

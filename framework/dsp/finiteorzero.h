// finiteOrZero: a sample that is not a finite number counts as silence where it would enter state.
#pragma once

#include <cmath>

// One NaN or infinity from upstream would stay in a recursive filter's state for good;
// measuring and filtering it as 0 keeps a processor working after it has passed.
inline float finiteOrZero(float x)
{
    return std::isfinite(x) ? x : 0.f;
}

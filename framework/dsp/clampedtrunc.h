// clampedTrunc: float to int32 toward zero, with out-of-range values and NaN made safe first.
#pragma once

#include <cstdint>
#include <limits>

// A plain conversion of a float beyond the int32 range (or NaN) is undefined; settings that
// end up as sample counts go through here, so a wild value clamps instead.
inline int32_t clampedTrunc(float x)
{
    if (!(x == x))
        return 0;
    if (x >= 2147483648.f)
        return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(x);
}

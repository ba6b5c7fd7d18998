// The controls' numeric helpers: pixel rounding and a fast square root by exponent halving.
#pragma once

#include <cstdint>
#include <cstring>

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3). Values beyond the int32 range
// saturate at its ends and NaN gives 0, so a wild value never becomes an undefined
// conversion.
inline int32_t roundToInt(double value)
{
    if (value != value)
        return 0;
    const double shifted = value > 0 ? value + 0.5 : value - 0.5;
    if (shifted >= 2147483648.0)
        return INT32_MAX;
    if (shifted <= -2147483649.0)
        return INT32_MIN;
    return static_cast<int32_t>(shifted);
}

// Square root within a few percent for positive x: the exponent bits halved, the bias
// restored.
inline float fastSqrt(float x)
{
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits = (bits >> 1) + 0x1fc00000;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

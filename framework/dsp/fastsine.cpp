// fastSin and fastCos: parabolic sine and cosine approximations (within 0.056 of the true ones).
#include "fastsine.h"

#include <cmath>

float fastSin(float x)
{
    float turns = x * 0.15915494f;
    // std::trunc rather than an integer conversion, so that no angle can overflow an int.
    if (turns < 0.f)
        turns = turns - std::trunc(turns) + 1.f;
    else
        turns = turns - std::trunc(turns);
    float q = 4.f * turns;
    if (q >= 2.f)
        return (q - 3.f) * (q - 3.f) - 1.f;
    return (2.f - q) * q;
}

float fastCos(float x)
{
    return fastSin(x + 1.5707964f);
}

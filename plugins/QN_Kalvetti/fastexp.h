// Fast base-2 exponential, integer powers of two and the amplitude-to-decibel conversions.
#pragma once

#include "QN_Brennow/fastlog.h"

#include <cstdint>

// 1 shifted left by n; the shift count is taken modulo 32.
inline int32_t powerOfTwo(int8_t n)
{
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(n) & 31u));
}

// 2^x for 0 <= x < 31 to within 0.33 %, exact at the integers; fastLog2 taken the other way;
// 2^31 from 31 on and 1 below 0 or for NaN.
inline float fastExp2(float x)
{
    if (x >= 31.f)
        return 2147483648.f;
    if (!(x >= 0.f))
        return 1.f;
    int8_t whole = static_cast<int8_t>(x);
    float f = x - static_cast<float>(whole) + 1.f;
    float bend = FastLog::kCorrection - 0.34428534f * squareFloat(f - 1.5f);
    return static_cast<float>(powerOfTwo(whole)) * (f - bend);
}

// An amplitude ratio in dB; 0 for ratios up to 1.
inline float fastAmplitudeToDb(float x)
{
    return fastLog10(x) * 20.f;
}

// An amplitude ratio in dB, never below -FloorDb (NaN and negative ratios included): the
// ratio is scaled up so that the floor lies at 0 dB, and the floor taken off again. The
// ceiling of 186.6 dB falls by as much.
template <int FloorDb> float flooredAmplitudeDb(float x)
{
    constexpr float scale = FastLog::floorScale<FloorDb, 20>();
    return fastAmplitudeToDb(x * scale) - static_cast<float>(FloorDb);
}

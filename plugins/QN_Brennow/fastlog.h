// Fast base-2 and base-10 logarithms and the power-to-decibel conversions, for meters and gains.
#pragma once

#include "minmax.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace FastLog
{
// 2^0, 2^-1, ... 2^-31: scaling by them is exact, so the mantissa comes out without rounding.
constexpr std::array<float, 32> kInversePowersOfTwo = [] {
    std::array<float, 32> table{};
    float power = 1.f;
    for (float& entry : table)
    {
        entry = power;
        power *= 0.5f;
    }
    return table;
}();

// Height of the parabola that bends the linear mantissa onto the logarithm mid-octave.
constexpr float kCorrection = 0.086071335f;

// The ratio that lifts a floor of floorDb onto 0 dB, exact for every decade up to 10^10:
// ratioDb of a power ratio is 10, of an amplitude ratio 20.
template <int FloorDb, int RatioDb> constexpr float floorScale()
{
    static_assert(FloorDb >= 0 && FloorDb % RatioDb == 0 && FloorDb / RatioDb <= 10,
                  "a floor of whole decades");
    float scale = 1.f;
    for (int decade = 0; decade < FloorDb / RatioDb; decade++)
        scale *= 10.f;
    return scale;
}
} // namespace FastLog

// log2(x) for x above 1 to within 0.008, exact at every power of two; 0 for x not greater
// than 1 (NaN included), 31 from 2^31 on.
inline float fastLog2(float x)
{
    if (!(x > 1.f))
        return 0.f;
    if (x >= 2147483648.f)
        return 31.f;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xffu) - 127;
    float mantissa = x * FastLog::kInversePowersOfTwo[static_cast<size_t>(exponent)] - 1.f;
    float bend = (1.f - 4.f * squareFloat(mantissa - 0.5f)) * FastLog::kCorrection;
    return static_cast<float>(exponent) + mantissa + bend;
}

inline float fastLog10(float x)
{
    return fastLog2(x) * 0.30103f;
}

// A power ratio in dB; 0 for ratios up to 1.
inline float fastPowerToDb(float x)
{
    return fastLog10(x) * 10.f;
}

// A power ratio in dB, never below -FloorDb (NaN included): the ratio is scaled up so that
// the floor lies at 0 dB, and the floor taken off again. The ceiling of 93.3 dB falls by as
// much.
template <int FloorDb> float flooredPowerDb(float x)
{
    constexpr float scale = FastLog::floorScale<FloorDb, 10>();
    return fastPowerToDb(x * scale) - static_cast<float>(FloorDb);
}

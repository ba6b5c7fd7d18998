// Minimum, maximum, limit and square of one type; on a tie or a NaN the second argument wins.
#pragma once

#include <cstdint>

inline float minFloat(const float& a, const float& b)
{
    return b > a ? a : b;
}

inline float maxFloat(const float& a, const float& b)
{
    return a > b ? a : b;
}

// value within low..high (low not above high); NaN gives low.
inline float clampFloat(const float& value, const float& low, const float& high)
{
    return minFloat(maxFloat(value, low), high);
}

inline int32_t minInt(const int32_t& a, const int32_t& b)
{
    return b > a ? a : b;
}

inline int32_t maxInt(const int32_t& a, const int32_t& b)
{
    return a > b ? a : b;
}

inline int8_t minChar(const int8_t& a, const int8_t& b)
{
    return b > a ? a : b;
}

inline double maxDouble(const double& a, const double& b)
{
    return a > b ? a : b;
}

inline float squareFloat(const float& x)
{
    return x * x;
}

inline double squareDouble(const double& x)
{
    return x * x;
}

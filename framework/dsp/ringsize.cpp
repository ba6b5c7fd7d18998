// Ring-size helpers: integer base-2 logarithm and powers of two for power-of-two rings.
#include "ringsize.h"

#include <cmath>

int32_t floorLog2(int32_t n)
{
    if (n <= 1)
        return 0;
    return std::ilogb(static_cast<float>(n));
}

int32_t powerOfTwoInt(int32_t n)
{
    return static_cast<int32_t>(1u << (static_cast<uint32_t>(n) & 31u));
}

int32_t nextPowerOfTwo(int32_t n)
{
    int32_t below = powerOfTwoInt(floorLog2(n));
    if (below == n)
        return below;
    return static_cast<int32_t>(2u * static_cast<uint32_t>(below));
}

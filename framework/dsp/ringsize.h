// Ring-size helpers: integer base-2 logarithm and powers of two for power-of-two rings.
#pragma once

#include <cstdint>

// 0 for n <= 1, otherwise the base-2 exponent of n as a float (floor(log2 n) up to 2^24).
int32_t floorLog2(int32_t n);
// 1 shifted left by n mod 32.
int32_t powerOfTwoInt(int32_t n);
// The smallest power of two at least n, for 1 <= n <= 2^24.
int32_t nextPowerOfTwo(int32_t n);

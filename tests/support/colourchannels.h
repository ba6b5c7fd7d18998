// How close two 0xRRGGBB colours are: each channel within a tolerance.
#pragma once

#include <cstdint>
#include <cstdlib>

// Whether every channel of a differs from b's by at most tolerance; the top byte is ignored.
inline bool channelsWithin(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance)
            return false;
    return true;
}

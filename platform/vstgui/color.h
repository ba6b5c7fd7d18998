// CColor: an 8-bit red, green, blue and alpha colour (alpha 255 is opaque).
#pragma once

#include <cstdint>

struct CColor
{
    // Every channel defaults to 255, so CColor() is opaque white, while MakeCColor() with no
    // arguments gives opaque black.
    constexpr CColor(uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255,
                     uint8_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha)
    {
    }

    constexpr bool operator==(const CColor& other) const
    {
        // All four channels count, so two fully transparent colours with different red, green or
        // blue still compare unequal.
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
    constexpr bool operator!=(const CColor& other) const { return !(*this == other); }

    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};

constexpr CColor MakeCColor(uint8_t red = 0, uint8_t green = 0, uint8_t blue = 0,
                            uint8_t alpha = 255)
{
    return CColor(red, green, blue, alpha);
}

constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kWhiteCColor(255, 255, 255, 255);
constexpr CColor kRedCColor(255, 0, 0, 255);
// White with zero alpha; by the comparison above it does not equal a zero-alpha black.
constexpr CColor kTransparentCColor(255, 255, 255, 0);

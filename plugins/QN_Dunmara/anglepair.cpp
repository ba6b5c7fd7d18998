// CAnglePair: the two microphone angles in one atomic word, so that the pair changes whole.
#include "anglepair.h"

#include <cstring>

namespace
{
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float valueOf(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

uint64_t Angles::pack(const Angles& angles)
{
    return uint64_t(bitsOf(angles.mic[0])) | uint64_t(bitsOf(angles.mic[1])) << 32;
}

Angles Angles::unpack(uint64_t word)
{
    return {{valueOf(uint32_t(word)), valueOf(uint32_t(word >> 32))}};
}

bool CAnglePair::sameBits(float a, float b)
{
    return bitsOf(a) == bitsOf(b);
}

void CAnglePair::setOne(int mic, float value)
{
    update([mic, value](Angles angles) {
        angles.mic[mic] = value;
        return angles;
    });
}

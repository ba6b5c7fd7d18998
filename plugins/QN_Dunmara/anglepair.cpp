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

uint64_t pack(const Angles& angles)
{
    return uint64_t(bitsOf(angles.mic[0])) | uint64_t(bitsOf(angles.mic[1])) << 32;
}

Angles unpack(uint64_t word)
{
    return {{valueOf(uint32_t(word)), valueOf(uint32_t(word >> 32))}};
}
} // namespace

bool Angles::operator==(const Angles& other) const
{
    return pack(*this) == pack(other);
}

bool CAnglePair::sameBits(float a, float b)
{
    return bitsOf(a) == bitsOf(b);
}

Angles CAnglePair::load() const
{
    return unpack(word.load());
}

void CAnglePair::store(const Angles& angles)
{
    word.store(pack(angles));
}

Angles CAnglePair::exchange(const Angles& angles)
{
    return unpack(word.exchange(pack(angles)));
}

void CAnglePair::setOne(int mic, float value)
{
    uint64_t now = word.load();
    Angles changed;
    do
    {
        changed = unpack(now);
        changed.mic[mic] = value;
    } while (!word.compare_exchange_weak(now, pack(changed)));
}

bool CAnglePair::replace(int mic, float expected, float value)
{
    uint64_t now = word.load();
    Angles changed;
    do
    {
        changed = unpack(now);
        if (!sameBits(changed.mic[mic], expected))
            return false;
        changed.mic[mic] = value;
    } while (!word.compare_exchange_weak(now, pack(changed)));
    return true;
}

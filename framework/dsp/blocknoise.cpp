// The block library's own noise generator: denormal noise and 15-bit random integers.
#include "blocknoise.h"

namespace BlockNoise
{
namespace
{
uint32_t advance()
{
    std::atomic<uint32_t>& s = state();
    uint32_t next = s.load(std::memory_order_relaxed) * 214013u + 2531011u;
    s.store(next, std::memory_order_relaxed);
    return next;
}
} // namespace

float denormalNoise()
{
    return (advance() & (1u << 17)) ? 1e-8f : -1e-8f;
}

int32_t randomInt15()
{
    return static_cast<int32_t>((advance() >> 16) & 0x7fffu);
}

std::atomic<uint32_t>& state()
{
    static std::atomic<uint32_t> generator{0};
    return generator;
}
} // namespace BlockNoise

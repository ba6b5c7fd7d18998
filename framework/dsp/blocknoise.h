// The block library's own noise generator: denormal noise and 15-bit random integers.
#pragma once

#include <atomic>
#include <cstdint>

// One state for the whole block library, separate from the per-source-file state of the
// denormal guard; the namespace keeps a file that includes both from mixing them up.
// Every instance loaded from one library shares it; the order of draws across audio
// threads carries no meaning, so relaxed atomics suffice.
namespace BlockNoise
{
// +1e-8 or -1e-8, by bit 17 of the next state.
float denormalNoise();
// Bits 16 to 30 of the next state: 0..32767.
int32_t randomInt15();
// The generator state (0 when the library is loaded, never reset by the library itself).
std::atomic<uint32_t>& state();
} // namespace BlockNoise

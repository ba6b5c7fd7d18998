// Denormal guard: tiny values become +-1e-8 of pseudo-random sign before they enter a filter.
#pragma once

#include <atomic>
#include <cstdint>

// Each source file that includes this header has its own noise state, shared by every
// processor instance built from that file. The audio threads of several instances may
// advance it at once: relaxed atomics keep that free of data races, and the sequence of
// signs carries no meaning beyond being unpredictable enough to avoid denormals.
namespace
{
inline std::atomic<uint32_t>& denormalNoiseState()
{
    static std::atomic<uint32_t> state{0};
    return state;
}

inline float denormalNoise()
{
    std::atomic<uint32_t>& state = denormalNoiseState();
    uint32_t next = state.load(std::memory_order_relaxed) * 214013u + 2531011u;
    state.store(next, std::memory_order_relaxed);
    return (next & (1u << 17)) ? 1e-8f : -1e-8f;
}

inline float denormalGuard(float x)
{
    return (x > -1e-8f && x < 1e-8f) ? denormalNoise() : x;
}
} // namespace

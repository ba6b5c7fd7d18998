// BlockNoiseState: sets the block library's noise state for a test and restores it after.
#pragma once

#include "blocknoise.h"

#include <cstdint>

// Two runs started from the same state draw the same noise, so their outputs can be
// compared sample for sample.
class BlockNoiseState
{
public:
    BlockNoiseState() : saved(BlockNoise::state().load()) {}
    ~BlockNoiseState() { BlockNoise::state().store(saved); }
    BlockNoiseState(const BlockNoiseState&) = delete;
    BlockNoiseState& operator=(const BlockNoiseState&) = delete;

    void set(uint32_t value) { BlockNoise::state().store(value); }
    uint32_t get() const { return BlockNoise::state().load(); }

private:
    uint32_t saved;
};

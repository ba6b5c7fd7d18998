// The block library's noise: first draws from state 0, one sequence for both draws.
#include "blocknoise.h"

#include "denormal.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class BlockNoiseTest : public ::testing::Test
{
protected:
    // Other tests in this program draw too; each test here starts from a fresh state.
    void SetUp() override
    {
        kept = BlockNoise::state().load();
        BlockNoise::state().store(0);
    }
    void TearDown() override { BlockNoise::state().store(kept); }

    uint32_t kept = 0;
};
} // namespace

TEST_F(BlockNoiseTest, FirstDrawsFromStateZero)
{
    EXPECT_EQ(BlockNoise::randomInt15(), 38);
    BlockNoise::state().store(0);
    EXPECT_EQ(BlockNoise::denormalNoise(), 1e-8f);
}

TEST_F(BlockNoiseTest, BothDrawsAdvanceOneSequence)
{
    uint32_t s = 0;
    for (int i = 0; i < 1000; i++)
    {
        s = s * 214013u + 2531011u;
        if (i % 3 == 0)
            ASSERT_EQ(BlockNoise::randomInt15(), int32_t((s >> 16) & 0x7fff)) << i;
        else
            ASSERT_EQ(BlockNoise::denormalNoise(), (s & (1u << 17)) ? 1e-8f : -1e-8f) << i;
    }
}

TEST_F(BlockNoiseTest, SeparateFromTheDenormalGuardState)
{
    const uint32_t guardState = denormalNoiseState().load();
    for (int i = 0; i < 10; i++)
        BlockNoise::randomInt15();
    EXPECT_EQ(denormalNoiseState().load(), guardState);
    const uint32_t blockState = BlockNoise::state().load();
    denormalNoise();
    EXPECT_EQ(BlockNoise::state().load(), blockState);
    EXPECT_EQ(denormalNoiseState().load(), guardState * 214013u + 2531011u);
}

// The denormal guard and its noise: sign sequence from the generator, thresholds.
#include "denormal.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Denormal, NoiseFollowsTheGeneratorFromAFreshState)
{
    // This test file's own state starts at 0 and no other test here draws before this one.
    uint32_t state = 0;
    for (int i = 0; i < 1000; i++)
    {
        state = state * 214013u + 2531011u;
        const float expected = (state & (1u << 17)) ? 1e-8f : -1e-8f;
        ASSERT_EQ(i == 0 ? denormalGuard(0.f) : denormalNoise(), expected) << "draw " << i;
    }
    EXPECT_EQ(denormalNoiseState().load(), state);
}

TEST(Denormal, GuardReplacesOnlyValuesBelowTheThreshold)
{
    const float tiny[] = {0.f, -0.f, 1e-9f, -9.9e-9f, 1e-40f};
    for (float x : tiny)
    {
        float guarded = denormalGuard(x);
        EXPECT_TRUE(guarded == 1e-8f || guarded == -1e-8f) << x;
    }
    const float kept[] = {1e-8f, -1e-8f, -0.5f, 0.25f, 2.f};
    for (float x : kept)
        EXPECT_EQ(denormalGuard(x), x);
}

// Tests of the limit on a host's normalised parameter values and of the choice they select.
#include "normalised.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(LimitNormalised, KeepsZeroToOneAndLimitsEverythingElse)
{
    const struct
    {
        float stored;
        float limited;
    } cases[] = {
        {0.f, 0.f},       {0.25f, 0.25f},   {1.f, 1.f},          {-0.f, 0.f},
        {-1.f, 0.f},      {2.f, 1.f},       {1e30f, 1.f},        {-1e30f, 0.f},
        {FLT_MAX, 1.f},   {-FLT_MAX, 0.f},  {INFINITY, 1.f},     {-INFINITY, 0.f},
        {NAN, 0.f},       {FLT_MIN, FLT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(limitNormalised(c.stored), c.limited) << c.stored;
}

TEST(ChoiceIndex, TheNearestChoiceOfTheLimitedValueWithHalvesRoundingUp)
{
    const struct
    {
        float stored;
        int32_t count;
        int32_t choice;
    } cases[] = {
        {0.f, 12, 0},          {1.f, 12, 11},      {0.5f, 12, 6},       {0.5f, 8, 4},
        {5.f / 11.f, 12, 5},   {2.f / 7.f, 8, 2},  {0.49f, 2, 0},       {0.7f, 1, 0},
        {10.49f / 11.f, 12, 10},                   {NAN, 8, 0},         {-1.f, 8, 0},
        {2.f, 8, 7},           {INFINITY, 12, 11}, {-INFINITY, 12, 0},
        // 0.49999997 of a choice: adding one half would round up to a whole one.
        {0.0454545431f, 12, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choiceIndex(c.stored, c.count), c.choice) << c.stored << " of " << c.count;
}

// Tests of the limit on a host's normalised parameter values.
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

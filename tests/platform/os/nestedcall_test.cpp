// Tests of NestedCall: each thread counts its own calls under way, and only while they last.
#include "os/nestedcall.h"

#include <gtest/gtest.h>

#include <thread>

TEST(NestedCall, CountsTheCallsUnderWayOnTheCallingThreadOnly)
{
    const NestedCall outer;
    EXPECT_EQ(outer.depth(), 1);
    {
        const NestedCall inner;
        EXPECT_EQ(inner.depth(), 2);
        int elsewhere = -1;
        std::thread([&elsewhere] { elsewhere = NestedCall().depth(); }).join();
        EXPECT_EQ(elsewhere, 1);
    }
    EXPECT_EQ(NestedCall().depth(), 2);
}

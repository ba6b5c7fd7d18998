// Tests of the stack given to a process that shares the host's memory.
#include "os/guardedstack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

// All the room asked for is there, and the first byte past it, where an overflow writes
// first, faults instead of reaching the memory below. Each runs in a fresh run of this
// program: a fork of a program with threads (a sanitizer's) is not safe.
TEST(GuardedStackDeathTest, EveryByteAskedForIsUsableAndTheByteBelowFaults)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const size_t usable = 3 * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const GuardedStack stack(usable);
    ASSERT_EQ(stack.error(), 0);
    char* const bottom = stack.top() - usable;
    EXPECT_EXIT((std::memset(bottom, 1, usable), std::exit(0)), ::testing::ExitedWithCode(0), "");
    EXPECT_DEATH(*static_cast<volatile char*>(bottom - 1) = 1, "");
}

// heapInUse: the bytes the process holds on its heap now, for tests of what repeated work
// keeps.
#pragma once

#include <malloc.h>

#include <cstddef>

// Present when a sanitizer's allocator has taken malloc's place, and glibc's count then
// sees nothing.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

inline size_t heapInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    return mallinfo2().uordblks;
}

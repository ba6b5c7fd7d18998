// The calling thread's identity on Windows: the system's thread number, which the thread's own
// block holds (the POSIX layer's handle would be made, and allocated, on a host's thread).
#include "os/currentthread.h"

#include <windows.h>

uintptr_t currentThreadId()
{
    return GetCurrentThreadId();
}

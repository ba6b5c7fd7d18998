// The calling thread's identity on Linux: the thread library's own handle.
#include "os/currentthread.h"

#include <pthread.h>

uintptr_t currentThreadId()
{
    return static_cast<uintptr_t>(pthread_self());
}

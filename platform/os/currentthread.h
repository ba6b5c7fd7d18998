// The calling thread's identity, as code on a host's audio thread may ask for it.
#pragma once

#include <cstdint>

// Never 0, and distinct for every thread that runs at the same time. Read without a system
// call, a lock or an allocation, also on a thread the host made.
uintptr_t currentThreadId();

// The calling thread's nesting count on Windows: a thread-local slot of the system's, taken
// while the library is loaded.
#include "os/nestedcall.h"

#include <windows.h>

#include <cstdint>

namespace
{
// The compiler's own thread-local variables are emulated here, each thread's copy allocated on
// its first use; a slot of the system's is there in every thread. Without one (the process has
// used them all up) nothing is counted.
class Slot
{
public:
    Slot() : index(TlsAlloc()) {}
    ~Slot()
    {
        if (index != TLS_OUT_OF_INDEXES)
            TlsFree(index);
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    int get() const
    {
        return index == TLS_OUT_OF_INDEXES
                   ? 0
                   : static_cast<int>(reinterpret_cast<intptr_t>(TlsGetValue(index)));
    }
    void set(int value) const
    {
        if (index != TLS_OUT_OF_INDEXES)
            TlsSetValue(index, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
    }

private:
    const DWORD index;
};

const Slot slot;
} // namespace

int threadNestingDepth()
{
    return slot.get();
}

void setThreadNestingDepth(int value)
{
    slot.set(value);
}

// The calling thread's nesting count on Linux: a thread-local variable in the static block.
#include "os/nestedcall.h"

namespace
{
// A library that the host loads reaches its other thread-local variables through the loader,
// which makes each thread's copy on that thread's first use, with an allocation and a lock. In
// the static block, where the loader keeps room for libraries loaded later, every thread has
// it from the start.
__thread int depth __attribute__((tls_model("initial-exec"))) = 0;
} // namespace

int threadNestingDepth()
{
    return depth;
}

void setThreadNestingDepth(int value)
{
    depth = value;
}

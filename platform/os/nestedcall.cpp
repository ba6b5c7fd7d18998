// NestedCall: how deep the calling thread is in this library's calls out that may be called
// back on the same thread.
#include "os/nestedcall.h"

NestedCall::NestedCall() : entered(threadNestingDepth() + 1)
{
    setThreadNestingDepth(entered);
}

NestedCall::~NestedCall()
{
    setThreadNestingDepth(entered - 1);
}

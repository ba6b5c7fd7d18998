// NestedCall: how deep the calling thread is in this library's calls out that may be called
// back on the same thread.
#pragma once

// A plug-in that tells the host of a change may be set again by the host inside that call, on
// the same thread, and tell it again. Each such call out is counted while it lasts, per thread:
// other threads' calls never count. One count serves the whole library; reading and changing
// it takes no lock, no allocation and no system call, so the audio thread may count too.
class NestedCall
{
public:
    NestedCall();
    ~NestedCall();
    NestedCall(const NestedCall&) = delete;
    NestedCall& operator=(const NestedCall&) = delete;

    // The calls under way on the calling thread, this one included.
    int depth() const { return entered; }

private:
    int entered;
};

// The calling thread's count, and its change; defined per system.
int threadNestingDepth();
void setThreadNestingDepth(int depth);

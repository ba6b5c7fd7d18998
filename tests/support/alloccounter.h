// Counts heap allocations made on this thread while a scope is armed (the real-time checks).
#pragma once

// Replaces the global operator new and delete of the test program; plug-in libraries the
// program loads use them too. Allocations are counted only inside an armed scope.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int count() const;
};

// Counts heap allocations made on this thread while a scope is armed (the real-time checks).
#include "alloccounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local int armedScopes = 0;
thread_local int allocations = 0;

void* allocate(std::size_t size)
{
    if (armedScopes > 0)
        allocations++;
    // A zero-size request asks malloc for one byte instead, so that new of size zero yields a
    // distinct pointer rather than a null that would throw bad_alloc.
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}
} // namespace

AllocationCounter::AllocationCounter()
{
    armedScopes++;
    // Arming zeroes the count, so a nested scope also restarts what an enclosing scope will read.
    allocations = 0;
}

AllocationCounter::~AllocationCounter()
{
    armedScopes--;
}

int AllocationCounter::count() const
{
    return allocations;
}

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// The nothrow form counts the same way but returns null on failure instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (armedScopes > 0)
        allocations++;
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

// Every form of new here comes from malloc, so each delete form, sized or not, goes to free.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

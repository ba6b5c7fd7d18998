// A stack for a process that shares the host's memory, with a lowest page that faults.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

// Such a process runs in the host's address space, among the host's own mappings: an
// overflow of its stack (a C library whose posix_spawnp takes more room, a wrapper preloaded
// into the host) then ends it at the guard page instead of writing over whatever lies below.
class GuardedStack
{
public:
    // At least `usable` bytes, in whole pages, above the guard page.
    explicit GuardedStack(size_t usable)
        : page(static_cast<size_t>(sysconf(_SC_PAGESIZE))),
          size(page + (usable + page - 1) / page * page),
          base(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0))
    {
        if (base == MAP_FAILED || mprotect(base, page, PROT_NONE) != 0)
            failure = errno;
    }
    ~GuardedStack()
    {
        if (base != MAP_FAILED)
            munmap(base, size);
    }
    GuardedStack(const GuardedStack&) = delete;
    GuardedStack& operator=(const GuardedStack&) = delete;

    // 0 when the stack can be used, else why it could not be made.
    int error() const { return failure; }

    // Where the stack begins: it grows down from here towards the guard page.
    char* top() const { return static_cast<char*>(base) + size; }

private:
    const size_t page;
    const size_t size;
    void* const base;
    int failure = 0;
};

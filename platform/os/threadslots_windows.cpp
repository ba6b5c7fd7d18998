// The thread-local slots of the system's that a plug-in DLL takes, given back when it unloads.
#include <windows.h>

#include <atomic>
#include <cstdlib>

// The compiler's threads library, linked into the DLL, takes a slot at its first once-only
// call (the registration of the exception tables makes it while the DLL loads) and never
// gives it back: a host that loads and unloads plug-ins would run out of slots after about a
// thousand loads, and end. So every TlsAlloc and TlsFree of the DLL's code goes through the
// import pointers defined here, which keep the slots held, and what is still held when the DLL
// unloads is freed. What the threads library made for the thread that loaded the DLL (two
// handles and a few hundred bytes) it keeps all the same: a host runs out of those only after
// millions of loads.
static_assert(sizeof(void*) == 4, "the import names below are those of 32-bit x86");

namespace
{
using Alloc = DWORD(WINAPI*)();
using Free = BOOL(WINAPI*)(DWORD);

// Each slot held as its index + 1, so that 0 is a free place: the list is there, empty, before
// any constructor of the DLL has run. More slots than places are not given back.
std::atomic<DWORD> held[16];

// No function-local static here: its guard calls into the threads library, whose first call
// takes its slot through these functions.
template <typename Function>
Function kernelFunction(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

DWORD WINAPI allocHeld()
{
    const DWORD index = kernelFunction<Alloc>("TlsAlloc")();
    if (index == TLS_OUT_OF_INDEXES)
        return index;
    for (std::atomic<DWORD>& place : held)
    {
        DWORD empty = 0;
        if (place.compare_exchange_strong(empty, index + 1))
            break;
    }
    return index;
}

BOOL WINAPI freeHeld(DWORD index)
{
    for (std::atomic<DWORD>& place : held)
    {
        DWORD entry = index + 1;
        if (place.compare_exchange_strong(entry, 0))
            break;
    }
    return kernelFunction<Free>("TlsFree")(index);
}

void giveBackHeld()
{
    for (std::atomic<DWORD>& place : held)
    {
        const DWORD entry = place.exchange(0);
        if (entry != 0)
            kernelFunction<Free>("TlsFree")(entry - 1);
    }
}

// Registered before every static object of the DLL is made, so that it runs after every one
// of them is destroyed, when the DLL unloads.
__attribute__((constructor(101))) void giveBackOnUnload()
{
    std::atexit(giveBackHeld);
}
} // namespace

// The import pointers, which the linker would otherwise take from the system's import library.
extern "C"
{
Alloc tlsAllocImport __asm__("__imp__TlsAlloc@0") = allocHeld;
Free tlsFreeImport __asm__("__imp__TlsFree@4") = freeHeld;
}

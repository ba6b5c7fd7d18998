// Counts heap allocations made on this thread while a scope is armed (the real-time checks).
#include "alloccounter.h"

#include <windows.h>

#include <psapi.h>

#include <cstddef>
#include <vector>

// Each DLL carries its own operator new, which ends in the C runtime's allocation functions
// imported from msvcrt.dll. While a scope is armed, those imports of every module in the
// process lead through counting functions instead.
namespace
{
int armedScopes = 0;
// Plain globals, not per thread: the rewritten imports serve every thread, so note() compares
// against the thread that armed last and counts only its calls.
DWORD armedThread = 0;
int allocations = 0;

typedef void* (*MallocFunction)(size_t);
typedef void* (*CallocFunction)(size_t, size_t);
typedef void* (*ReallocFunction)(void*, size_t);

HMODULE runtime()
{
    return GetModuleHandleA("msvcrt.dll");
}

template <typename Function>
Function runtimeFunction(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(runtime(), name)));
}

// Looked up from msvcrt.dll at static initialisation; these are the addresses that other modules'
// import slots hold before any rewriting.
const MallocFunction realMalloc = runtimeFunction<MallocFunction>("malloc");
const CallocFunction realCalloc = runtimeFunction<CallocFunction>("calloc");
const ReallocFunction realRealloc = runtimeFunction<ReallocFunction>("realloc");

void note()
{
    if (armedScopes > 0 && GetCurrentThreadId() == armedThread)
        allocations++;
}

void* countingMalloc(size_t size)
{
    note();
    return realMalloc(size);
}

void* countingCalloc(size_t count, size_t size)
{
    note();
    return realCalloc(count, size);
}

void* countingRealloc(void* memory, size_t size)
{
    note();
    return realRealloc(memory, size);
}

// Each pair lets redirectImports swap a slot holding real for counting when arming, and counting
// back to real when disarming.
struct Redirection
{
    ULONG_PTR real;
    ULONG_PTR counting;
};

const Redirection kRedirections[] = {
    {reinterpret_cast<ULONG_PTR>(realMalloc), reinterpret_cast<ULONG_PTR>(&countingMalloc)},
    {reinterpret_cast<ULONG_PTR>(realCalloc), reinterpret_cast<ULONG_PTR>(&countingCalloc)},
    {reinterpret_cast<ULONG_PTR>(realRealloc), reinterpret_cast<ULONG_PTR>(&countingRealloc)},
};

void rewriteSlot(ULONG_PTR& slot, ULONG_PTR value)
{
    DWORD protection = 0;
    // Import slots usually sit in read-only pages, so the page is made writable for the one store
    // and its old protection put back afterwards.
    VirtualProtect(&slot, sizeof slot, PAGE_READWRITE, &protection);
    slot = value;
    VirtualProtect(&slot, sizeof slot, protection, &protection);
}

// Points the module's import slots of the allocation functions at the counting ones, or back.
void redirectImports(HMODULE module, bool counting)
{
    auto base = reinterpret_cast<BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew in the DOS header gives the offset of the NT headers, whose data directory locates
    // the import descriptors; a module without imports is left alone.
    auto headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return;
    auto library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
    // Both the descriptor list and each thunk list end with a zeroed entry.
    for (; library->Name; library++)
    {
        auto slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; slot->u1.Function; slot++)
            for (const Redirection& r : kRedirections)
                if (slot->u1.Function == (counting ? r.real : r.counting))
                    rewriteSlot(slot->u1.Function, counting ? r.counting : r.real);
    }
}

void redirectAllModules(bool counting)
{
    std::vector<HMODULE> modules(1024);
    DWORD bytes = 0;
    EnumProcessModules(GetCurrentProcess(), modules.data(),
                       static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes);
    // bytes reports how many handles were filled in, so the vector shrinks to just those.
    modules.resize(bytes / sizeof(HMODULE));
    for (HMODULE module : modules)
        if (module != runtime())
            redirectImports(module, counting);
}
} // namespace

AllocationCounter::AllocationCounter()
{
    // Only the first arming rewrites imports; nested scopes just deepen the count.
    if (armedScopes == 0)
        redirectAllModules(true);
    armedScopes++;
    armedThread = GetCurrentThreadId();
    allocations = 0;
}

AllocationCounter::~AllocationCounter()
{
    armedScopes--;
    // The last scope to close puts every slot back to the real runtime functions.
    if (armedScopes == 0)
        redirectAllModules(false);
}

int AllocationCounter::count() const
{
    return allocations;
}

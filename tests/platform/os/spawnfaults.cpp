// The C library's process-starting calls, passed on to it unless a test makes one fail.
#include "spawnfaults.h"

#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace
{
std::atomic<const char*> failingCall{nullptr};
std::atomic<int> failingError{0};
std::atomic<bool> stackHungry{false};
std::atomic<int> spawns{0};

// The error the named call is to fail with, 0 when it is to run.
int armedError(const char* call)
{
    const char* failing = failingCall;
    return failing && std::strcmp(failing, call) == 0 ? failingError.load() : 0;
}

template <typename Function>
Function cLibrary(const char* call)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, call));
}

// Looked up before any test runs: posix_spawnp is called in a process that shares this one's
// memory, where the loader's locks are best left alone.
const auto realFileActionsInit =
    cLibrary<decltype(&posix_spawn_file_actions_init)>("posix_spawn_file_actions_init");
const auto realAddCloseFrom = cLibrary<decltype(&posix_spawn_file_actions_addclosefrom_np)>(
    "posix_spawn_file_actions_addclosefrom_np");
const auto realAttributesInit = cLibrary<decltype(&posix_spawnattr_init)>("posix_spawnattr_init");
const auto realSetSigmask =
    cLibrary<decltype(&posix_spawnattr_setsigmask)>("posix_spawnattr_setsigmask");
const auto realSetSigdefault =
    cLibrary<decltype(&posix_spawnattr_setsigdefault)>("posix_spawnattr_setsigdefault");
const auto realSetFlags = cLibrary<decltype(&posix_spawnattr_setflags)>("posix_spawnattr_setflags");
const auto realSpawnp = cLibrary<decltype(&posix_spawnp)>("posix_spawnp");
const auto realSigmask = cLibrary<decltype(&pthread_sigmask)>("pthread_sigmask");
const long pageSize = sysconf(_SC_PAGESIZE);

// Faults long before it comes back; it is not marked as never returning, as the address
// sanitizer would then check the stack it runs on, which is not a thread's.
int runDownTheStack()
{
    volatile char* at = static_cast<volatile char*>(__builtin_frame_address(0));
    for (int page = 0; page < 1 << 20; page++)
    {
        at -= pageSize;
        *at = 0;
    }
    return ENOMEM;
}
} // namespace

FailingCall::FailingCall(const char* call, int error)
{
    failingError = error;
    failingCall = call;
}

FailingCall::~FailingCall()
{
    failingCall = nullptr;
}

StackHungrySpawn::StackHungrySpawn()
{
    stackHungry = true;
}

StackHungrySpawn::~StackHungrySpawn()
{
    stackHungry = false;
}

int spawnCalls()
{
    return spawns;
}

extern "C"
{
int posix_spawn_file_actions_init(posix_spawn_file_actions_t* actions)
{
    const int error = armedError(__func__);
    return error ? error : realFileActionsInit(actions);
}

int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t* actions, int from)
{
    const int error = armedError(__func__);
    return error ? error : realAddCloseFrom(actions, from);
}

int posix_spawnattr_init(posix_spawnattr_t* attributes)
{
    const int error = armedError(__func__);
    return error ? error : realAttributesInit(attributes);
}

int posix_spawnattr_setsigmask(posix_spawnattr_t* attributes, const sigset_t* mask)
{
    const int error = armedError(__func__);
    return error ? error : realSetSigmask(attributes, mask);
}

int posix_spawnattr_setsigdefault(posix_spawnattr_t* attributes, const sigset_t* signals)
{
    const int error = armedError(__func__);
    return error ? error : realSetSigdefault(attributes, signals);
}

int posix_spawnattr_setflags(posix_spawnattr_t* attributes, short flags)
{
    const int error = armedError(__func__);
    return error ? error : realSetFlags(attributes, flags);
}

int pthread_sigmask(int how, const sigset_t* mask, sigset_t* saved)
{
    const int error = armedError(__func__);
    return error ? error : realSigmask(how, mask, saved);
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const arguments[],
                 char* const environment[])
{
    ++spawns;
    if (stackHungry)
        return runDownTheStack();
    const int error = armedError(__func__);
    return error ? error : realSpawnp(pid, file, actions, attributes, arguments, environment);
}
}

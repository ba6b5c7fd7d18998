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

// The C library's definition of a call that this program defines too.
#define QN_C_LIBRARY(call) cLibrary<decltype(&call)>(#call)

// Looked up before any test runs: posix_spawnp is called in a process that shares this one's
// memory, where the loader's locks are best left alone.
const auto realFileActionsInit = QN_C_LIBRARY(posix_spawn_file_actions_init);
const auto realAddCloseFrom = QN_C_LIBRARY(posix_spawn_file_actions_addclosefrom_np);
const auto realAttributesInit = QN_C_LIBRARY(posix_spawnattr_init);
const auto realSetSigmask = QN_C_LIBRARY(posix_spawnattr_setsigmask);
const auto realSetSigdefault = QN_C_LIBRARY(posix_spawnattr_setsigdefault);
const auto realSetFlags = QN_C_LIBRARY(posix_spawnattr_setflags);
const auto realSpawnp = QN_C_LIBRARY(posix_spawnp);
const auto realSigmask = QN_C_LIBRARY(pthread_sigmask);

// The armed error of the named call, or what the C library's definition returns.
template <typename Function, typename... Arguments>
int passOn(const char* call, Function real, Arguments... arguments)
{
    const int error = armedError(call);
    return error ? error : real(arguments...);
}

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
    return passOn(__func__, realFileActionsInit, actions);
}

int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t* actions, int from)
{
    return passOn(__func__, realAddCloseFrom, actions, from);
}

int posix_spawnattr_init(posix_spawnattr_t* attributes)
{
    return passOn(__func__, realAttributesInit, attributes);
}

int posix_spawnattr_setsigmask(posix_spawnattr_t* attributes, const sigset_t* mask)
{
    return passOn(__func__, realSetSigmask, attributes, mask);
}

int posix_spawnattr_setsigdefault(posix_spawnattr_t* attributes, const sigset_t* signals)
{
    return passOn(__func__, realSetSigdefault, attributes, signals);
}

int posix_spawnattr_setflags(posix_spawnattr_t* attributes, short flags)
{
    return passOn(__func__, realSetFlags, attributes, flags);
}

int pthread_sigmask(int how, const sigset_t* mask, sigset_t* saved)
{
    return passOn(__func__, realSigmask, how, mask, saved);
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const arguments[],
                 char* const environment[])
{
    ++spawns;
    if (stackHungry)
        return runDownTheStack();
    return passOn(__func__, realSpawnp, pid, file, actions, attributes, arguments, environment);
}
}

// The system's opener on Linux: xdg-open, started without a shell, with the address as its
// one argument.
#include "os/addressopener.h"
#include "os/guardedstack.h"

#include <dlfcn.h>
#include <gnu/lib-names.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

AddressOpener& systemAddressOpener();

namespace
{
// What the intermediate is given, and where it leaves the error of starting the opener: in
// memory that it shares with the click. The error stays kUnfinished when the intermediate
// ended before posix_spawnp came back to it.
constexpr int kUnfinished = -1;
struct Start
{
    char* const* arguments;
    const posix_spawn_file_actions_t* actions;
    const posix_spawnattr_t* attributes;
    int error;
};

// The intermediate: starts the opener and returns, which ends it with the exit system call
// alone, so that none of the host's exit handlers or destructors run in it.
int startOpener(void* argument)
{
    Start& start = *static_cast<Start*>(argument);
    pid_t opener = 0;
    start.error = posix_spawnp(&opener, start.arguments[0], start.actions, start.attributes,
                               start.arguments, environ);
    return 0;
}

std::string callFailed(const char* call, int error)
{
    return std::string(call) + ": " + std::strerror(error);
}

// How the opener starts: the host's files (audio devices, its display connection) stay with
// the host, and the opener is a program of its own, with no signal blocked and none ignored.
// An opener started without one of these would not be what the click meant to start.
class SpawnSettings
{
public:
    SpawnSettings()
    {
        actionsMade =
            made("posix_spawn_file_actions_init", posix_spawn_file_actions_init(&actions));
        attributesMade =
            actionsMade && made("posix_spawnattr_init", posix_spawnattr_init(&attributes));
        if (attributesMade)
            configure();
    }
    ~SpawnSettings()
    {
        if (attributesMade)
            posix_spawnattr_destroy(&attributes);
        if (actionsMade)
            posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    // The call that failed and why; empty when every setting was made.
    const std::string& failure() const { return failed; }

    Start startOf(char* const* arguments) const
    {
        return Start{arguments, &actions, &attributes, kUnfinished};
    }

private:
    // Stops at the first setting that cannot be made.
    void configure()
    {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        const short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        (void)(made("posix_spawn_file_actions_addclosefrom_np",
                    posix_spawn_file_actions_addclosefrom_np(&actions, 3)) &&
               made("posix_spawnattr_setsigmask", posix_spawnattr_setsigmask(&attributes, &none)) &&
               made("posix_spawnattr_setsigdefault",
                    posix_spawnattr_setsigdefault(&attributes, &all)) &&
               made("posix_spawnattr_setflags", posix_spawnattr_setflags(&attributes, flags)));
    }

    bool made(const char* call, int error)
    {
        if (error != 0)
            failed = callFailed(call, error);
        return error == 0;
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    bool actionsMade = false;
    bool attributesMade = false;
    std::string failed;
};

// Room enough for posix_spawnp, which takes a few kilobytes (the sanitizers' wrappers of it
// included): the opener's side of it runs on a stack that glibc makes for it.
constexpr size_t kStackSize = 64 * 1024;

// The C library's own clone, never a wrapper of it. A thread sanitizer in the host wraps clone
// as a fork, and does in the child what it does after a fork: in a child that shares the
// host's memory, that is done to the host, which the sanitizer then takes for a forked copy of
// itself and stops at its next new thread.
using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
Clone cLibraryClone()
{
    void* library = dlopen(LIBC_SO, RTLD_LAZY | RTLD_NOLOAD);
    void* found = library ? dlsym(library, "clone") : nullptr;
    if (library)
        dlclose(library);
    return found ? reinterpret_cast<Clone>(found) : &clone;
}

// The opener is started by a short-lived intermediate process, which the click collects at
// once: the opener then belongs to the system's reaper, so that nothing of it is left for the
// host to collect (not after the editor closed, not after the library is gone), and no process
// number of ours is ever waited on later, when it may have become one of the host's children.
// The intermediate shares the host's memory, and only the clicking thread waits while it runs:
// nothing of the host is copied, so a click costs the same whatever the host holds, and the
// host's other threads (its audio thread) go on as if there were no click. It sends no signal
// when it ends, and only a wait that asks for such children takes it: a host that ignores its
// children's endings, or waits for any child of its own, leaves it to the click.
class XdgOpener : public AddressOpener
{
public:
    bool open(const std::string& address) override
    {
        char program[] = "xdg-open";
        std::string argument = address;
        char* arguments[] = {program, &argument[0], nullptr};
        const SpawnSettings settings;
        if (!settings.failure().empty())
            return failed(address, settings.failure());
        Start start = settings.startOf(arguments);
        const std::string intermediateFailure = runIntermediate(start);
        if (!intermediateFailure.empty())
            return failed(address, intermediateFailure);
        if (start.error != 0)
            return failed(address, std::strerror(start.error),
                          "; it comes with the package xdg-utils");
        return true;
    }

private:
    static bool failed(const std::string& address, const std::string& why,
                       const char* advice = "")
    {
        reportOpenFailure(address, "xdg-open could not be started (" + why + ")" + advice);
        return false;
    }

    // Why the intermediate could not start the opener, or left no word of it; empty when it
    // ran to its end. It begins with every signal blocked, so that no handler of the host's
    // runs in it. (Linux before 5.16 ends every process that shares the memory of one that a
    // fault ends, the host with the intermediate; later kernels end the intermediate alone.)
    static std::string runIntermediate(Start& start)
    {
        static const Clone cloneProcess = cLibraryClone();
        const GuardedStack stack(kStackSize);
        if (stack.error() != 0)
            return callFailed("mmap", stack.error());
        sigset_t all, saved;
        sigfillset(&all);
        const int blocked = pthread_sigmask(SIG_SETMASK, &all, &saved);
        if (blocked != 0)
            return callFailed("pthread_sigmask", blocked);
        const pid_t intermediate =
            cloneProcess(startOpener, stack.top(), CLONE_VM | CLONE_VFORK, &start);
        const int cloneError = errno;
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
        if (intermediate < 0)
            return callFailed("clone", cloneError);
        const int status = collect(intermediate);
        if (start.error != kUnfinished)
            return "";
        if (status >= 0 && WIFSIGNALED(status))
            return "the process starting it ended by signal " +
                   std::to_string(WTERMSIG(status)) + ", " + strsignal(WTERMSIG(status));
        return "the process starting it ended before it could";
    }

    // The intermediate's status, or -1 when a host that waits for every kind of child took it
    // first; what the intermediate left is in memory all the same.
    static int collect(pid_t intermediate)
    {
        int status = 0;
        pid_t collected;
        do
            collected = waitpid(intermediate, &status, __WCLONE);
        while (collected < 0 && errno == EINTR);
        return collected == intermediate ? status : -1;
    }
};
} // namespace

AddressOpener& systemAddressOpener()
{
    static XdgOpener opener;
    return opener;
}

std::string absoluteFolderOf(const char* path)
{
    char* real = path ? realpath(path, nullptr) : nullptr;
    if (!real)
        return ".";
    const std::string file = real;
    std::free(real);
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "" : file.substr(0, slash);
}

namespace
{
std::string folderOfThisLibrary()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&absoluteFolderOf), &info))
        return ".";
    return absoluteFolderOf(info.dli_fname);
}

// Found while the library loads: a host that loaded it by a relative name may change its
// working folder afterwards.
const std::string loadedFolder = folderOfThisLibrary();
} // namespace

std::string libraryFolder()
{
    return loadedFolder;
}

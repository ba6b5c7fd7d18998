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
// memory that it shares with the click.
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
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The host's files (audio devices, its display connection) stay with the host.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        // The opener starts as a program of its own: no signal blocked, none ignored.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        Start start{arguments, &actions, &attributes, 0};
        const int error = runIntermediate(start, all);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 || failed(address, error);
    }

private:
    static bool failed(const std::string& address, int error)
    {
        reportOpenFailure(address, std::string("xdg-open could not be started (") +
                                       std::strerror(error) +
                                       "); it comes with the package xdg-utils");
        return false;
    }

    // The error of starting the opener, 0 when it started. The intermediate begins with every
    // signal blocked, so that no handler of the host's runs in it.
    static int runIntermediate(Start& start, const sigset_t& all)
    {
        static const Clone cloneProcess = cLibraryClone();
        const GuardedStack stack(kStackSize);
        if (stack.error() != 0)
            return stack.error();
        sigset_t saved;
        pthread_sigmask(SIG_SETMASK, &all, &saved);
        const pid_t intermediate =
            cloneProcess(startOpener, stack.top(), CLONE_VM | CLONE_VFORK, &start);
        const int cloneError = errno;
        pthread_sigmask(SIG_SETMASK, &saved, nullptr);
        if (intermediate < 0)
            return cloneError;
        collect(intermediate);
        return start.error;
    }

    // A host that waits for every kind of child may have taken it first; the error it left
    // is in memory all the same.
    static void collect(pid_t intermediate)
    {
        while (waitpid(intermediate, nullptr, __WCLONE) < 0 && errno == EINTR)
        {
        }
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

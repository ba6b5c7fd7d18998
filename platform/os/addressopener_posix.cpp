// The system's opener on Linux: xdg-open, started without a shell, with the address as its
// one argument.
#include "os/addressopener.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

AddressOpener& systemAddressOpener();

namespace
{
// The opener is started by a short-lived intermediate process, which the click waits for at
// once: the opener then belongs to the system's reaper, so that nothing of it is left for the
// host to collect (not after the editor closed, not after the library is gone), and no process
// number of ours is ever waited on later, when it may have become one of the host's children.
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
        const pid_t intermediate = fork();
        if (intermediate == 0)
        {
            // Only what is safe after a fork of a process with threads: no allocation here.
            pid_t opener = 0;
            _exit(posix_spawnp(&opener, program, &actions, nullptr, arguments, environ));
        }
        posix_spawn_file_actions_destroy(&actions);
        if (intermediate < 0)
            return failed(address, errno);
        const int error = exitCodeOf(intermediate);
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

    // The intermediate's exit code: the error of starting the opener, 0 when it started. A
    // host that collects every child itself (or ignores their ending) may have taken it first;
    // the opener then most likely started.
    static int exitCodeOf(pid_t intermediate)
    {
        int status = 0;
        pid_t collected;
        do
            collected = waitpid(intermediate, &status, 0);
        while (collected < 0 && errno == EINTR);
        if (collected != intermediate)
            return 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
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

// The system's opener on Linux: xdg-open, started without a shell, with the address as its
// one argument.
#include "os/addressopener.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

extern char** environ;

AddressOpener& systemAddressOpener();

namespace
{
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
        pid_t child = 0;
        const int error = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
        {
            reportOpenFailure(address, std::string("xdg-open could not be started (") +
                                           std::strerror(error) +
                                           "); it comes with the package xdg-utils");
            return false;
        }
        const std::lock_guard<std::mutex> hold(childrenLock);
        children.push_back(child);
        return true;
    }

    // Without waiting for one that still runs.
    void collectFinished()
    {
        const std::lock_guard<std::mutex> hold(childrenLock);
        std::vector<pid_t> running;
        for (pid_t child : children)
            if (waitpid(child, nullptr, WNOHANG) == 0)
                running.push_back(child);
        children.swap(running);
    }

private:
    // Editors of several instances may be idled on several threads of the host.
    std::mutex childrenLock;
    std::vector<pid_t> children;
};

XdgOpener& xdgOpener()
{
    static XdgOpener opener;
    return opener;
}
} // namespace

AddressOpener& systemAddressOpener()
{
    return xdgOpener();
}

void collectFinishedOpeners()
{
    xdgOpener().collectFinished();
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

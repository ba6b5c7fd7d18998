// The system's opener on Windows: the shell's "open" verb.
#include "os/addressopener.h"
#include "os/windowsapi.h"

#include <string>

AddressOpener& systemAddressOpener();

namespace
{
class ShellOpener : public AddressOpener
{
public:
    bool open(const std::string& address) override
    {
        // Values above 32 mean success; the others are error codes.
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (result > 32)
            return true;
        reportOpenFailure(address, "the shell could not open it (error " +
                                       std::to_string(result) + ")");
        return false;
    }
};
} // namespace

AddressOpener& systemAddressOpener()
{
    static ShellOpener opener;
    return opener;
}

std::string absoluteFolderOf(const char* path)
{
    char full[MAX_PATH] = {};
    char* name = nullptr;
    const DWORD length = path ? GetFullPathNameA(path, MAX_PATH, full, &name) : 0;
    if (length == 0 || length >= MAX_PATH || GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES)
        return ".";
    const std::string file = full;
    const size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? "." : file.substr(0, separator);
}

std::string libraryFolder()
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(thisLibrary(), path, MAX_PATH))
        return ".";
    return absoluteFolderOf(path);
}

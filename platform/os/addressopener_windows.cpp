// The system's opener on Windows: the shell's "open" verb.
#include "os/addressopener.h"
#include "os/windowsapi.h"

#include <shellapi.h>

#include <string>

AddressOpener& systemAddressOpener();

namespace
{
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The shell reads the escapes of a file address as bytes of the system's code page, never as
// UTF-8: the characters beyond ASCII reach it as themselves, the other escapes stay.
std::string shellForm(const std::string& address)
{
    if (address.compare(0, 5, "file:") != 0)
        return address;
    std::string text;
    for (size_t i = 0; i < address.size(); i++)
    {
        const bool escape = address[i] == '%' && i + 2 < address.size();
        const int high = escape ? hexDigit(address[i + 1]) : -1;
        const int low = escape ? hexDigit(address[i + 2]) : -1;
        if (high >= 8 && low >= 0)
        {
            text += static_cast<char>(high * 16 + low);
            i += 2;
        }
        else
            text += address[i];
    }
    return text;
}

class ShellOpener : public AddressOpener
{
public:
    bool open(const std::string& address) override
    {
        // The address alone, as the file to open: no parameters, no command line.
        const std::wstring file = widen(shellForm(address).c_str());
        // Values above 32 mean success; the others are error codes.
        const INT_PTR result = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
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

// The system gives the library's full name, however the host named it.
std::string libraryFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(thisLibrary(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return ".";
    const std::string file = narrow(path);
    const size_t separator = file.find_last_of("\\/");
    return separator == std::string::npos ? "." : file.substr(0, separator);
}

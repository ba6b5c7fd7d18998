// Opening an address (a web page, or a page installed beside the plug-in) in the user's
// browser, through an opener that tests can replace.
#include "os/addressopener.h"

#include <atomic>
#include <cstdio>
#include <cstring>

// The system's opener, defined per system.
AddressOpener& systemAddressOpener();

namespace
{
AddressOpener* installedOpener = nullptr;
std::atomic<bool> failureReported{false};

bool hasScheme(const std::string& address)
{
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon < 2)
        return false; // "C:\..." is a Windows path, not a scheme
    for (size_t i = 0; i < colon; i++)
    {
        const char c = address[i];
        const bool schemeCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                     (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                c == '-' || c == '.'));
        if (!schemeCharacter)
            return false;
    }
    return true;
}

bool isAbsolutePath(const std::string& path)
{
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
}

// A file path as the path of a file address: separators as slashes, every byte outside
// the unreserved characters percent-encoded.
std::string encodePath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : path)
    {
        if (c == '\\')
            c = '/';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::strchr("-._~/:", c))
        {
            encoded += static_cast<char>(c);
            continue;
        }
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 15];
    }
    return encoded;
}
} // namespace

AddressOpener& getAddressOpener()
{
    return installedOpener ? *installedOpener : systemAddressOpener();
}

void setAddressOpener(AddressOpener* opener)
{
    installedOpener = opener;
}

std::string resolveAddress(const char* address)
{
    const std::string text = address ? address : "";
    if (text.empty() || hasScheme(text))
        return text;
    std::string path = isAbsolutePath(text) ? text : libraryFolder() + "/" + text;
    if (path[0] != '/')
        path = "/" + path; // file:///C:/...
    return "file://" + encodePath(path);
}

bool openAddress(const char* address)
{
    if (!address || !*address)
        return true;
    return getAddressOpener().open(resolveAddress(address));
}

void reportOpenFailure(const std::string& address, const std::string& reason)
{
    if (failureReported.exchange(true))
        return;
    std::fprintf(stderr, "Cannot open %s: %s\n", address.c_str(), reason.c_str());
    std::fflush(stderr);
}

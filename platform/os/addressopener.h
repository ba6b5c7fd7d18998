// Opening an address (a web page, or a page installed beside the plug-in) in the user's
// browser, through an opener that tests can replace.
#pragma once

#include <string>

class AddressOpener
{
public:
    virtual ~AddressOpener() = default;
    // address is already resolved (see resolveAddress). False when the opener could not be
    // started.
    virtual bool open(const std::string& address) = 0;
};

// The system's opener, or the one installed; installing null restores the system's.
AddressOpener& getAddressOpener();
void setAddressOpener(AddressOpener* opener);

// An address with a scheme ("https://...", "file://...", "mailto:...") stays as it is; an
// absolute path becomes a file address, and any other text names a file in the folder of
// the library that holds this code (the plug-in's own folder).
std::string resolveAddress(const char* address);

// Resolves the address and hands it to the opener; an empty or null address opens nothing.
// False when there was an address and the opener could not be started.
bool openAddress(const char* address);

// Tells the user on standard error, the one place a host leaves to its plug-ins, that an
// address could not be opened and why; only the first failure of a library is told, so
// that repeated clicks do not fill the host's log.
void reportOpenFailure(const std::string& address, const std::string& reason);

// The folder of the library that holds this code, absolute, without a trailing separator,
// however the host named the library when it loaded it.
std::string libraryFolder();
// Linux only, where the loader keeps a library's name as the host gave it: the absolute
// folder of an existing file, with links resolved; a relative name is taken from the working
// folder. "." when the file cannot be found.
std::string absoluteFolderOf(const char* path);

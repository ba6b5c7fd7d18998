// SharedLibrary: loads a plug-in library from a file and finds its exported symbols.
#pragma once

#include <string>

class SharedLibrary
{
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False with a reason in error() when the file cannot be loaded.
    bool load(const std::string& path);
    // Null when the library has no such export.
    void* symbol(const char* name) const;
    void unload();
    const std::string& error() const { return lastError; }

private:
    void* handle = nullptr;
    std::string lastError;
};

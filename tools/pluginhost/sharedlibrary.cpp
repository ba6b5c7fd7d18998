// SharedLibrary: loads a plug-in library from a file and finds its exported symbols.
#include "sharedlibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

SharedLibrary::~SharedLibrary()
{
    unload();
}

#if defined(_WIN32)
bool SharedLibrary::load(const std::string& path)
{
    unload();
    handle = LoadLibraryA(path.c_str());
    if (!handle)
        lastError = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return handle != nullptr;
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name))
                  : nullptr;
}

void SharedLibrary::unload()
{
    if (handle)
        FreeLibrary(static_cast<HMODULE>(handle));
    handle = nullptr;
}
#else
bool SharedLibrary::load(const std::string& path)
{
    unload();
    // A path without a slash would make dlopen search the library path instead.
    std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = dlerror();
        lastError = reason ? reason : "cannot load " + path;
    }
    return handle != nullptr;
}

void* SharedLibrary::symbol(const char* name) const
{
    return handle ? dlsym(handle, name) : nullptr;
}

void SharedLibrary::unload()
{
    if (handle)
        dlclose(handle);
    handle = nullptr;
}
#endif

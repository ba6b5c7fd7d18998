// What the Windows parts of the platform share: UTF-8 text as the system's wide characters
// and back, and the library that holds this code.
#pragma once

#include <windows.h>

#include <string>

// UTF-8 text as Windows' wide characters; empty for null.
std::wstring widen(const char* text);
// Windows' wide characters as UTF-8 text; empty for null.
std::string narrow(const wchar_t* text);

// The module (plug-in library or program) that this code was linked into.
HMODULE thisLibrary();

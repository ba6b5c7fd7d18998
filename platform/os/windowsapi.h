// What the Windows parts of the platform share: UTF-8 text as the system's wide characters,
// and the library that holds this code.
#pragma once

#include <windows.h>

#include <string>

// UTF-8 text as Windows' wide characters; empty for null.
std::wstring widen(const char* text);

// The module (plug-in library or program) that this code was linked into.
HMODULE thisLibrary();

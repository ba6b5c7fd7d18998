// What the Windows parts of the platform share: UTF-8 text as the system's wide characters.
#pragma once

#include <windows.h>

#include <string>

// UTF-8 text as Windows' wide characters; empty for null.
std::wstring widen(const char* text);

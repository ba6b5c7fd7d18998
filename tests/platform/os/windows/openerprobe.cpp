// A library that opens a page beside itself through the system's opener, as a plug-in's info
// button does: the Windows opener's test loads it from folders of its choice.
#include "os/addressopener.h"

extern "C" __declspec(dllexport) bool openBeside(const char* name)
{
    return openAddress(name);
}

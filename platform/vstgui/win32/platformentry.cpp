// Puts the Windows editor platform in place when a plug-in library is loaded. Nothing here
// starts GDI+: the first editor window does, long after the loader is done.
#include "vstgui/win32/windowsplatform.h"

namespace
{
struct WindowsEditorPlatform
{
    WindowsEditorPlatform() { installWindowsEditorPlatform(); }
    ~WindowsEditorPlatform() { uninstallWindowsEditorPlatform(); }
} platform;
} // namespace

// The Windows editor platform: frames shown in the host's window, drawn with GDI+.
#include "vstgui/win32/windowsplatform.h"

#include "vstgui/win32/win32window.h"

namespace
{
IPlatformWindow* openWindow(void* parent, bool offscreen, CFrame* frame)
{
    // Offscreen canvases are a Linux host's: none is made here, so the editor refuses the
    // request and the host hears that it was not opened.
    if (offscreen)
        return nullptr;
    return Win32Window::open(frame, static_cast<HWND>(parent));
}
} // namespace

void installWindowsEditorPlatform()
{
    setPlatformWindowFactory(openWindow);
}

void uninstallWindowsEditorPlatform()
{
    setPlatformWindowFactory(nullptr);
    Win32Window::unregisterWindowClass();
}

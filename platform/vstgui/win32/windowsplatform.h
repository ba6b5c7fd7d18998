// The Windows editor platform: frames shown in the host's window, drawn with GDI+.
#pragma once

void installWindowsEditorPlatform();
// Also gives back the window class, once no window of the library is left.
void uninstallWindowsEditorPlatform();

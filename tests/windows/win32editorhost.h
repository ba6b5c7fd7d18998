// Win32EditorHost: a Windows host's part for a plug-in's editor: a top-level window that the
// editor opens in, idle calls between message pumps, input posted to the editor's window as
// the system would, and what the window shows read back.
#pragma once

#include "picture.h"
#include "pluginhost.h"

#include <windows.h>

#include <functional>
#include <string>

class Win32EditorHost
{
public:
    Win32EditorHost();
    ~Win32EditorHost();
    Win32EditorHost(const Win32EditorHost&) = delete;
    Win32EditorHost& operator=(const Win32EditorHost&) = delete;

    // Opens a window of the editor's size and the editor in it; false with a reason.
    bool open(PluginHost& host, std::string& error);
    // effEditOpen into the window that is open (again, when the editor was not closed, as
    // some hosts do), and effEditClose with the window staying.
    void openEditor();
    void closeEditor();
    // Handles what waits in the thread's queue, then sends effEditIdle; calls times.
    void idle(int calls = 1);
    // Handles what waits in the thread's queue.
    static void pump();
    // effEditClose, then the window goes.
    void close();
    // The window goes while the editor is still open, as a careless host does it.
    void destroyWindow();

    // What the window's client area shows now.
    Picture capture() const;

    // The host's window and the editor's window inside it (0 when there is none).
    HWND window() const { return hostWindow; }
    HWND editorWindow() const;
    int width() const { return clientWidth; }
    int height() const { return clientHeight; }

    // Input posted to the editor's window; it arrives with the next pump.
    // A mouse message at (x, y) of the editor, with keys what is held (MK_LBUTTON, ...).
    void post(UINT message, WPARAM keys, int x, int y);
    void click(int x, int y);
    // A press at (x0, y0), moves in ten steps to (x1, y1) and the release there.
    void drag(int x0, int y0, int x1, int y1);
    void wheel(int x, int y, int steps);
    void key(WPARAM virtualKey);

    // Called from the host window's WM_DESTROY, while the editor's window still exists.
    std::function<void()> onDestroy;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    PluginHost* host = nullptr;
    HWND hostWindow = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
};

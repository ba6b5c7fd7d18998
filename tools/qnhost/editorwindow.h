// EditorWindow: qnhost playing a Linux host's part for a plug-in's editor: a top-level X11
// window that the editor opens in, idle calls about 30 times a second, and a read-back of
// what the window shows.
#pragma once

#include "pluginhost.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <string>

class EditorWindow
{
public:
    EditorWindow() = default;
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Opens a window of the editor's size titled title, and the editor in it; false with a
    // reason in error.
    bool open(PluginHost& host, const std::string& title, std::string& error);
    // Hands the window's own events over, then sends effEditIdle.
    void idle();
    // Idles every 30 ms until the user closes the window.
    void run();
    // What the window shows now, as an opaque image the caller destroys.
    cairo_surface_t* capture();
    // effEditClose, then the window goes.
    void close();
    // A press of button at (x0, y0) of the editor, moves in ten steps to (x1, y1) and the
    // release there, sent to the editor's window as the X server would, with an idle after
    // each; the X server may still deliver one late, to a later idle.
    void drag(int x0, int y0, int x1, int y1, unsigned button = Button1);
    // One pointer event at (x, y) of the editor, sent to its window as the X server would:
    // a press or release of button (ButtonPress, ButtonRelease) or a move (MotionNotify),
    // with state what was held before it. It waits for the next idle.
    void pointer(int type, int x, int y, unsigned state, unsigned button = 0);

    int width() const { return windowWidth; }
    int height() const { return windowHeight; }

private:
    // Handles the window's own events; false once the user asked to close it.
    bool handleEvents();
    // The window the editor made inside ours, or 0.
    Window editorWindow();

    PluginHost* host = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool closeRequested = false;
};

// X11Window: a frame shown as a child of the host's X11 window, fed with its events at idle.
#pragma once

#include "vstgui/cairo/cairopainter.h"
#include "vstgui/platformwindow.h"

#include <X11/Xlib.h>
#include <cairo.h>

class X11Window : public IPlatformWindow
{
public:
    // Null when there is no display or parent is no window on it.
    static X11Window* open(CFrame* frame, unsigned long parent);
    ~X11Window() override;

    bool isVisible() const override { return mapped && !destroyed; }
    // Hands every waiting event to the frame.
    void handleEvents() override;
    // Paints the pending region into the back buffer, then copies what changed or was
    // exposed to the window.
    void paint() override;
    // A list under the menu; the entry released on, or -1 when the user clicks elsewhere
    // or presses Escape.
    int32_t chooseMenuEntry(COptionMenu* menu) override;

    Window getWindow() const { return window; }

private:
    X11Window(CFrame* frame, Display* display, Window parent, Window window, Visual* visual,
              int width, int height);
    void dispatch(XEvent& event);
    void passKeyToHost(XEvent& event);
    void expose(const CRect& rect);

    Display* display;
    Window parent;
    Window window;
    cairo_surface_t* windowSurface;
    cairo_t* windowContext;
    cairo_surface_t* backBuffer;
    cairo_t* backContext;
    CairoPainter painter;
    CRect exposed;
    bool hasExposed = false;
    bool mapped = false;
    bool destroyed = false;
};

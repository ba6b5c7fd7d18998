// X11Window: a frame shown as a child of the host's X11 window, fed with its events at idle.
#pragma once

#include "vstgui/cairo/cairopainter.h"
#include "vstgui/platformwindow.h"

#include <cairo.h>
#include <xcb/xcb.h>

class X11Window : public IPlatformWindow
{
public:
    // Null when there is no display or parent is no window on it.
    static X11Window* open(CFrame* frame, unsigned long parent);
    ~X11Window() override;

    bool isVisible() const override { return mapped && !destroyed; }
    // Hands every waiting event to the frame.
    void handleEvents() override;
    // Paints the pending region into the back buffer, then copies it to the window when
    // something changed or was exposed.
    void paint() override;
    // A list under the menu; the entry released on, or -1 when the user clicks elsewhere
    // or presses Escape.
    int32_t chooseMenuEntry(COptionMenu* menu) override;

    xcb_window_t getWindow() const { return window; }

private:
    X11Window(CFrame* frame, xcb_connection_t* connection, const xcb_screen_t* screen,
              xcb_window_t parent, xcb_window_t window, xcb_visualtype_t* visual, int width,
              int height);
    void dispatch(const xcb_generic_event_t& event);
    void passKeyToHost(xcb_key_press_event_t event);

    xcb_connection_t* connection;
    const xcb_screen_t* screen;
    xcb_window_t parent;
    xcb_window_t window;
    cairo_surface_t* backBuffer;
    cairo_t* backContext;
    cairo_surface_t* windowSurface;
    cairo_t* windowContext;
    CairoPainter painter;
    bool hasExposed = false;
    bool mapped = false;
    bool destroyed = false;
};

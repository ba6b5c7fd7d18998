// OffscreenWindow: a frame's window that paints into pixels the host handed over.
#pragma once

#include "vstgui/cairo/cairopainter.h"
#include "vstgui/offscreencanvas.h"
#include "vstgui/platformwindow.h"

#include <cairo.h>

class OffscreenWindow : public IPlatformWindow
{
public:
    // Null when the canvas cannot hold 32-bit pixels of its size.
    static OffscreenWindow* open(CFrame* frame, OffscreenCanvas* canvas);
    ~OffscreenWindow() override;

    bool isVisible() const override { return true; }
    void paint() override;

private:
    OffscreenWindow(CFrame* frame, cairo_surface_t* surface);

    cairo_surface_t* surface;
    cairo_t* cr;
    CairoPainter painter;
};

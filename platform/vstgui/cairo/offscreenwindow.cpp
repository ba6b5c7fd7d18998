// OffscreenWindow: a frame's window that paints into pixels the host handed over.
#include "vstgui/cairo/offscreenwindow.h"

#include "vstgui/framepainting.h"

OffscreenWindow* OffscreenWindow::open(CFrame* frame, OffscreenCanvas* canvas)
{
    // The stride must hold a row of 32-bit pixels: a width of 100 needs at least 400 bytes. Any
    // check that fails returns null without touching the pixels.
    if (!canvas || !canvas->pixels || canvas->width <= 0 || canvas->height <= 0 ||
        canvas->stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, canvas->width))
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        canvas->pixels, CAIRO_FORMAT_ARGB32, canvas->width, canvas->height, canvas->stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return new OffscreenWindow(frame, surface);
}

OffscreenWindow::OffscreenWindow(CFrame* frame, cairo_surface_t* surface)
    : IPlatformWindow(frame), surface(surface), cr(cairo_create(surface))
{
    // The host's pixels start as opaque black, which every painted area is also cleared to, before
    // the first paint.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_surface_flush(surface);
}

OffscreenWindow::~OffscreenWindow()
{
    cairo_destroy(cr);
    // The surface only wraps the host's pixels, and destroying it leaves those pixels to the host.
    cairo_surface_destroy(surface);
}

void OffscreenWindow::paint()
{
    paintPending(painter, cr, frame);
    // Flushing makes the pixels final for the host once paint returns.
    cairo_surface_flush(surface);
}

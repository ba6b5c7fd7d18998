// EditorWindow: qnhost playing a Linux host's part for a plug-in's editor: a top-level X11
// window that the editor opens in, idle calls about 30 times a second, and a read-back of
// what the window shows.
#include "editorwindow.h"

#include <X11/Xutil.h>
#include <sys/select.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int kIdleMilliseconds = 30;

// Where a colour channel sits in a visual's pixel value, read back as 8 bits.
int channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask & 1))
    {
        mask >>= 1;
        shift++;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
}
} // namespace

EditorWindow::~EditorWindow()
{
    close();
}

bool EditorWindow::open(PluginHost& pluginHost, const std::string& title, std::string& error)
{
    ERect* rect = nullptr;
    if (!(pluginHost.effect()->flags & effFlagsHasEditor) ||
        !pluginHost.dispatch(effEditGetRect, 0, 0, &rect) || !rect)
    {
        error = "the plug-in has no editor";
        return false;
    }
    display = XOpenDisplay(nullptr);
    if (!display)
    {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }
    host = &pluginHost;
    windowWidth = std::max(1, rect->right - rect->left);
    windowHeight = std::max(1, rect->bottom - rect->top);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, windowWidth,
                                 windowHeight, 0, 0, 0);
    XStoreName(display, window, title.c_str());
    // The editor has one size: the window manager may not stretch it.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = windowWidth;
    hints->min_height = hints->max_height = windowHeight;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // The editor opens in a window that is already on screen, as in a real host.
    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify || event.xmap.window != window);
    host->dispatch(effEditOpen, 0, 0,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
    return true;
}

bool EditorWindow::handleEvents()
{
    while (XPending(display))
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage &&
            static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            closeRequested = true;
    }
    return !closeRequested;
}

void EditorWindow::idle()
{
    if (!host)
        return;
    handleEvents();
    host->dispatch(effEditIdle);
}

void EditorWindow::run()
{
    const int connection = ConnectionNumber(display);
    while (host && handleEvents())
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval timeout{0, kIdleMilliseconds * 1000};
        select(connection + 1, &readable, nullptr, nullptr, &timeout);
        host->dispatch(effEditIdle);
    }
}

cairo_surface_t* EditorWindow::capture()
{
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, windowWidth, windowHeight);
    XImage* shown =
        XGetImage(display, window, 0, 0, windowWidth, windowHeight, AllPlanes, ZPixmap);
    if (!shown)
        return image;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < windowHeight; y++)
    {
        for (int x = 0; x < windowWidth; x++)
        {
            const unsigned long pixel = XGetPixel(shown, x, y);
            const uint32_t rgb = 0xff000000u |
                                 uint32_t(channel(pixel, shown->red_mask)) << 16 |
                                 uint32_t(channel(pixel, shown->green_mask)) << 8 |
                                 uint32_t(channel(pixel, shown->blue_mask));
            std::memcpy(data + y * stride + 4 * x, &rgb, 4);
        }
    }
    XDestroyImage(shown);
    cairo_surface_mark_dirty(image);
    return image;
}

void EditorWindow::close()
{
    if (host)
        host->dispatch(effEditClose);
    host = nullptr;
    if (!display)
        return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    display = nullptr;
}

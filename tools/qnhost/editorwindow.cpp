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
// This is the longest wait between idle calls while no X event arrives; select returns sooner when
// one does.
constexpr int kIdleMilliseconds = 30;

// Where a colour channel sits in a visual's pixel value, read back as 8 bits.
int channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask means the visual has no such channel, so the channel reads as 0.
    if (!mask)
        return 0;
    int shift = 0;
    // The mask is shifted down to its lowest set bit. For red mask 0xF800 this gives shift 11 and
    // mask 0x1F.
    while (!(mask & 1))
    {
        mask >>= 1;
        shift++;
    }
    // The channel is scaled to 0..255: the 5-bit value 31 gives 31 × 255 / 31 = 255, and 16 gives
    // 131.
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
    // The plug-in fills rect; a zero answer or a null rect both count as no editor.
    if (!(pluginHost.effect()->flags & effFlagsHasEditor) ||
        !pluginHost.dispatch(effEditGetRect, 0, 0, &rect) || !rect)
    {
        error = "the plug-in has no editor";
        return false;
    }
    // A null name makes Xlib use the DISPLAY environment variable.
    display = XOpenDisplay(nullptr);
    if (!display)
    {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }
    // host is set only once the display is open, so the earlier failures send no effEditClose.
    host = &pluginHost;
    // Each side is at least 1 pixel, because X refuses windows of zero size.
    windowWidth = std::max(1, rect->right - rect->left);
    windowHeight = std::max(1, rect->bottom - rect->top);
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, windowWidth,
                                 windowHeight, 0, 0, 0);
    XStoreName(display, window, title.c_str());
    // The editor has one size: the window manager may not stretch it.
    XSizeHints* hints = XAllocSizeHints();
    // Equal minimum and maximum sizes pin the window to the editor's size.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = windowWidth;
    hints->min_height = hints->max_height = windowHeight;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    // The window manager then sends WM_DELETE_WINDOW as a client message, which handleEvents
    // watches for.
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // Structure events include the MapNotify that the loop below waits for.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // The editor opens in a window that is already on screen, as in a real host.
    XEvent event;
    // This blocks until this window is mapped, discarding any other events.
    do
        XNextEvent(display, &event);
    while (event.type != MapNotify || event.xmap.window != window);
    // The X window ID is handed to the plug-in as its parent pointer.
    if (!host->dispatch(effEditOpen, 0, 0,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(window))))
    {
        error = "the plug-in made no editor window";
        // Because host is already set, close sends effEditClose and then destroys the window and
        // display.
        close();
        return false;
    }
    return true;
}

bool EditorWindow::handleEvents()
{
    // All queued events are drained without blocking, and closeRequested stays set once a close
    // has been seen.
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
    // After close, host is null and idle does nothing.
    if (!host)
        return;
    handleEvents();
    host->dispatch(effEditIdle);
}

void EditorWindow::run()
{
    const int connection = ConnectionNumber(display);
    // The loop ends on a window-manager close request or when close clears host.
    while (host && handleEvents())
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval timeout{0, kIdleMilliseconds * 1000};
        // This waits up to 30 ms for X traffic, and one idle follows either way.
        select(connection + 1, &readable, nullptr, nullptr, &timeout);
        host->dispatch(effEditIdle);
    }
}

cairo_surface_t* EditorWindow::capture()
{
    // RGB24 uses 32-bit pixels whose top byte cairo ignores.
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, windowWidth, windowHeight);
    XImage* shown =
        XGetImage(display, window, 0, 0, windowWidth, windowHeight, AllPlanes, ZPixmap);
    if (!shown)
        return image;
    // The surface is flushed before its data is written directly and marked dirty afterwards, as
    // cairo requires.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < windowHeight; y++)
    {
        for (int x = 0; x < windowWidth; x++)
        {
            const unsigned long pixel = XGetPixel(shown, x, y);
            // The pixel is built as a native uint32 and copied whole, which matches cairo's
            // native-endian pixel layout.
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
    // A second call finds host and display null and does nothing.
    if (!display)
        return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    display = nullptr;
}

void EditorWindow::drag(int x0, int y0, int x1, int y1, unsigned button)
{
    // This is the pressed button's state bit; button 3 gives Button1Mask << 2, which is
    // Button3Mask.
    const unsigned held = Button1Mask << (button - Button1);
    // A hand moves slower than a host idles: the editor takes each step at an idle of its
    // own, rather than the whole drag as one burst of moves.
    auto step = [this](int type, int x, int y, unsigned state, unsigned pressed) {
        pointer(type, x, y, state, pressed);
        idle();
    };
    // The press carries no button bit in its state, as in X's state before a press; the motions
    // and the release carry it.
    step(ButtonPress, x0, y0, 0, button);
    constexpr int kSteps = 10;
    // Integer steps lead to (x1, y1), ending exactly there. For 0 to 100 they are 10, 20, … 100.
    for (int i = 1; i <= kSteps; i++)
        step(MotionNotify, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps, held, 0);
    step(ButtonRelease, x1, y1, held, button);
}

Window EditorWindow::editorWindow()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!display || !XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    // The editor's window is taken to be the first child of the top-level window. With no child
    // the result is 0, and pointer drops its events.
    const Window found = count ? children[0] : 0;
    if (children)
        XFree(children);
    return found;
}

void EditorWindow::pointer(int type, int x, int y, unsigned state, unsigned button)
{
    const Window target = editorWindow();
    if (!target)
        return;
    // The event is zeroed so that unset fields, such as time and the root coordinates, are 0.
    XEvent event{};
    event.type = type;
    // Button and motion events share their first fields.
    XButtonEvent& sent = event.xbutton;
    sent.display = display;
    sent.window = target;
    sent.root = DefaultRootWindow(display);
    sent.x = x;
    sent.y = y;
    sent.state = state;
    sent.same_screen = True;
    long mask = PointerMotionMask;
    if (type == MotionNotify)
        event.xmotion.is_hint = NotifyNormal;
    else
    {
        sent.button = button;
        // The event mask matches the event type, and only clients that selected that mask on the
        // target receive the event.
        mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    }
    XSendEvent(display, target, False, mask, &event);
    // XSync flushes the request and waits for the server, so the event is on its way before idle()
    // runs.
    XSync(display, False);
}

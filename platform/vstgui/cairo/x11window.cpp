// X11Window: a frame shown as a child of the host's X11 window, fed with its events at idle.
#include "vstgui/cairo/x11window.h"

#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/frame.h"
#include "vstgui/framepainting.h"
#include "vstgui/optionmenu.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>

#include <algorithm>
#include <functional>

namespace
{
const long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                        EnterWindowMask | LeaveWindowMask | KeyPressMask | StructureNotifyMask;

// Requests about a window the host may already have destroyed must not end the host: the
// default X error handler exits the process.
int xErrors = 0;
int countError(Display*, XErrorEvent*)
{
    xErrors++;
    return 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : display(display)
    {
        XSync(display, False);
        xErrors = 0;
        previous = XSetErrorHandler(countError);
    }
    // True when no request since construction failed.
    bool clean()
    {
        XSync(display, False);
        return xErrors == 0;
    }
    ~ErrorTrap() { XSetErrorHandler(previous); }

private:
    Display* display;
    int (*previous)(Display*, XErrorEvent*);
};

int32_t modifiers(unsigned int state)
{
    int32_t buttons = 0;
    if (state & ShiftMask)
        buttons |= kShift;
    if (state & ControlMask)
        buttons |= kControl;
    if (state & Mod1Mask)
        buttons |= kAlt;
    return buttons;
}

int32_t heldButtons(unsigned int state)
{
    int32_t buttons = modifiers(state);
    if (state & Button1Mask)
        buttons |= kLButton;
    if (state & Button2Mask)
        buttons |= kMButton;
    if (state & Button3Mask)
        buttons |= kRButton;
    return buttons;
}

int32_t buttonBit(unsigned int button)
{
    switch (button)
    {
    case Button1:
        return kLButton;
    case Button2:
        return kMButton;
    case Button3:
        return kRButton;
    default:
        return 0;
    }
}

unsigned char virtualKey(KeySym symbol)
{
    struct Mapping
    {
        KeySym symbol;
        unsigned char virt;
    };
    static const Mapping kKeys[] = {{XK_Left, VKEY_LEFT},     {XK_Up, VKEY_UP},
                                    {XK_Right, VKEY_RIGHT},   {XK_Down, VKEY_DOWN},
                                    {XK_Return, VKEY_RETURN}, {XK_Tab, VKEY_TAB}};
    for (const Mapping& key : kKeys)
        if (key.symbol == symbol)
            return key.virt;
    return 0;
}

unsigned char vstModifiers(unsigned int state)
{
    unsigned char keys = 0;
    if (state & ShiftMask)
        keys |= MODIFIER_SHIFT;
    if (state & ControlMask)
        keys |= MODIFIER_CONTROL;
    if (state & Mod1Mask)
        keys |= MODIFIER_ALTERNATE;
    return static_cast<unsigned char>(keys);
}

// The pop-up list of a menu: its own override-redirect window, drawn with cairo.
class MenuList
{
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kSeparatorHeight = 7;

    MenuList(Display* display, Window owner, COptionMenu* menu)
        : display(display), menu(menu), count(menu->getNbEntries())
    {
        const CRect box = menu->getViewSize();
        Window child = 0;
        int x = 0;
        int y = 0;
        XTranslateCoordinates(display, owner, DefaultRootWindow(display), int(box.left),
                              int(box.bottom), &x, &y, &child);
        width = std::max(int(box.getWidth()), textWidth() + 40);
        height = 2;
        for (int32_t i = 0; i < count; i++)
            height += menu->isSeparator(i) ? kSeparatorHeight : kRowHeight;
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                PointerMotionMask | KeyPressMask;
        window = XCreateWindow(display, DefaultRootWindow(display), x, y, width, height, 0,
                               CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWEventMask, &attributes);
        surface = cairo_xlib_surface_create(display, window,
                                            DefaultVisual(display, DefaultScreen(display)),
                                            width, height);
        XMapRaised(display, window);
        XGrabPointer(display, window, True,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
        XGrabKeyboard(display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    }
    ~MenuList()
    {
        XUngrabKeyboard(display, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        cairo_surface_destroy(surface);
        XDestroyWindow(display, window);
        XFlush(display);
    }

    // Runs until the user decides; events for other windows are handed to others.
    int32_t choose(const std::function<void(XEvent&)>& others)
    {
        for (;;)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.xany.window != window)
            {
                others(event);
                continue;
            }
            switch (event.type)
            {
            case Expose:
                draw();
                break;
            case MotionNotify:
                highlight(rowAt(event.xmotion.x, event.xmotion.y));
                break;
            case ButtonPress:
                if (!inside(event.xbutton.x, event.xbutton.y))
                    return -1;
                break;
            case ButtonRelease:
                if (inside(event.xbutton.x, event.xbutton.y))
                {
                    const int32_t row = rowAt(event.xbutton.x, event.xbutton.y);
                    if (row >= 0)
                        return row;
                }
                break;
            case KeyPress:
            {
                const KeySym symbol = XLookupKeysym(&event.xkey, 0);
                if (symbol == XK_Escape)
                    return -1;
                if (symbol == XK_Return && highlighted >= 0)
                    return highlighted;
                if (symbol == XK_Down || symbol == XK_Up)
                    step(symbol == XK_Down ? 1 : -1);
                break;
            }
            default:
                break;
            }
        }
    }

private:
    int textWidth()
    {
        CairoFontMetrics metrics;
        CCoord widest = 0;
        for (int32_t i = 0; i < count; i++)
            widest = std::max(widest, metrics.stringWidth("Arial", 12, 0, menu->getEntry(i)));
        return int(widest);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int32_t rowAt(int x, int y) const
    {
        if (!inside(x, y))
            return -1;
        int top = 1;
        for (int32_t i = 0; i < count; i++)
        {
            const int rowHeight = menu->isSeparator(i) ? kSeparatorHeight : kRowHeight;
            if (y < top + rowHeight)
                return menu->isSeparator(i) ? -1 : i;
            top += rowHeight;
        }
        return -1;
    }
    void highlight(int32_t row)
    {
        if (row == highlighted)
            return;
        highlighted = row;
        draw();
    }
    void step(int direction)
    {
        int32_t row = highlighted;
        do
            row = (row + direction + count) % count;
        while (menu->isSeparator(row) && row != highlighted);
        highlight(row);
    }
    // Drawn into an image first and copied, as the frame is: text goes through cairo's
    // image path only.
    void draw()
    {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 0.09, 0.10, 0.08);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, 0.39, 0.47, 0.0);
        cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
        cairo_stroke(cr);
        CairoFontMetrics::selectFont(cr, "Arial", 12, 0);
        const bool checks = (menu->getStyle() & kCheckStyle) != 0;
        int top = 1;
        for (int32_t i = 0; i < count; i++)
        {
            if (menu->isSeparator(i))
            {
                cairo_set_source_rgb(cr, 0.27, 0.35, 0.0);
                cairo_move_to(cr, 4, top + kSeparatorHeight / 2 + 0.5);
                cairo_line_to(cr, width - 4, top + kSeparatorHeight / 2 + 0.5);
                cairo_stroke(cr);
                top += kSeparatorHeight;
                continue;
            }
            if (i == highlighted)
            {
                cairo_set_source_rgb(cr, 0.27, 0.35, 0.0);
                cairo_rectangle(cr, 1, top, width - 2, kRowHeight);
                cairo_fill(cr);
            }
            cairo_set_source_rgb(cr, 0.86, 0.88, 0.80);
            if (checks && i == menu->getCurrentIndex())
            {
                cairo_move_to(cr, 7, top + 9.5);
                cairo_line_to(cr, 10, top + 12.5);
                cairo_line_to(cr, 15, top + 5.5);
                cairo_stroke(cr);
            }
            cairo_move_to(cr, 22, top + 13);
            cairo_show_text(cr, menu->getEntry(i));
            top += kRowHeight;
        }
        cairo_destroy(cr);
        cairo_t* shown = cairo_create(surface);
        cairo_set_source_surface(shown, image, 0, 0);
        cairo_paint(shown);
        cairo_destroy(shown);
        cairo_surface_destroy(image);
        cairo_surface_flush(surface);
        XFlush(display);
    }

    Display* display;
    COptionMenu* menu;
    const int32_t count;
    Window window;
    cairo_surface_t* surface;
    int width;
    int height;
    int32_t highlighted = -1;
};
} // namespace

X11Window* X11Window::open(CFrame* frame, unsigned long parent)
{
    if (!parent)
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    const CRect size = frame->getViewSize();
    // X windows cannot be empty; a frame without pictures still gets one pixel.
    const int width = std::max(1, int(size.getWidth()));
    const int height = std::max(1, int(size.getHeight()));
    XWindowAttributes parentAttributes;
    Window window = 0;
    {
        ErrorTrap trap(display);
        if (XGetWindowAttributes(display, parent, &parentAttributes))
            window = XCreateSimpleWindow(display, parent, 0, 0, width, height, 0, 0, 0);
        if (!trap.clean() || !window)
        {
            XCloseDisplay(display);
            return nullptr;
        }
    }
    return new X11Window(frame, display, parent, window, parentAttributes.visual, width, height);
}

X11Window::X11Window(CFrame* frame, Display* display, Window parent, Window window,
                     Visual* visual, int width, int height)
    : IPlatformWindow(frame), display(display), parent(parent), window(window),
      backBuffer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      backContext(cairo_create(backBuffer)),
      windowSurface(cairo_xlib_surface_create(display, window, visual, width, height)),
      windowContext(cairo_create(windowSurface))
{
    cairo_set_source_rgb(backContext, 0, 0, 0);
    cairo_paint(backContext);
    XSelectInput(display, window, kEventMask);
    XMapWindow(display, window);
    // The window takes its events from the moment the host's open call returns.
    XSync(display, False);
}

X11Window::~X11Window()
{
    {
        ErrorTrap trap(display);
        cairo_destroy(windowContext);
        cairo_surface_destroy(windowSurface);
        cairo_destroy(backContext);
        cairo_surface_destroy(backBuffer);
        if (!destroyed)
            XDestroyWindow(display, window);
        trap.clean();
    }
    XCloseDisplay(display);
}

void X11Window::handleEvents()
{
    // What the events lead to (the focus, the menu's list) may meet a window that the host
    // has destroyed meanwhile.
    ErrorTrap trap(display);
    while (!destroyed && XPending(display))
    {
        XEvent event;
        XNextEvent(display, &event);
        dispatch(event);
    }
    trap.clean();
}

void X11Window::dispatch(XEvent& event)
{
    if (event.xany.window != window)
        return;
    switch (event.type)
    {
    case Expose:
        hasExposed = true;
        break;
    case MapNotify:
        mapped = true;
        break;
    case UnmapNotify:
        mapped = false;
        break;
    case DestroyNotify:
        destroyed = true;
        break;
    case ButtonPress:
    {
        CPoint where(event.xbutton.x, event.xbutton.y);
        const int32_t mods = modifiers(event.xbutton.state);
        if (event.xbutton.button == Button4 || event.xbutton.button == Button5)
            frame->onWheel(where, event.xbutton.button == Button4 ? 1.f : -1.f, mods);
        else if (event.xbutton.button == 6 || event.xbutton.button == 7)
            frame->onWheel(where, kMouseWheelAxisX, event.xbutton.button == 6 ? 1.f : -1.f,
                           mods);
        else if (buttonBit(event.xbutton.button))
            frame->onMouseDown(where, buttonBit(event.xbutton.button) | mods);
        break;
    }
    case ButtonRelease:
        if (buttonBit(event.xbutton.button))
        {
            CPoint where(event.xbutton.x, event.xbutton.y);
            frame->onMouseUp(where,
                             buttonBit(event.xbutton.button) | modifiers(event.xbutton.state));
        }
        break;
    case MotionNotify:
    {
        // Only the latest position of a burst matters.
        while (XCheckTypedWindowEvent(display, window, MotionNotify, &event))
        {
        }
        CPoint where(event.xmotion.x, event.xmotion.y);
        frame->onMouseMoved(where, heldButtons(event.xmotion.state));
        break;
    }
    case LeaveNotify:
        if (event.xcrossing.mode == NotifyNormal)
        {
            CPoint where(event.xcrossing.x, event.xcrossing.y);
            frame->onMouseExited(where, modifiers(event.xcrossing.state));
        }
        break;
    case KeyPress:
    {
        VstKeyCode key{0, virtualKey(XLookupKeysym(&event.xkey, 0)),
                       vstModifiers(event.xkey.state)};
        if (!key.virt || frame->onKeyDown(key) < 0)
            passKeyToHost(event);
        break;
    }
    default:
        break;
    }
}

// The keyboard stays the host's: a click takes no focus, and a key that no view uses goes on
// to the host's window, so its shortcuts (play, stop, ...) work with the pointer over us.
void X11Window::passKeyToHost(XEvent& event)
{
    event.xkey.window = parent;
    event.xkey.subwindow = None;
    XSendEvent(display, parent, True, KeyPressMask, &event);
}

void X11Window::paint()
{
    if (destroyed)
        return;
    const bool changed = !paintPending(painter, backContext, frame).isEmpty();
    if (!changed && !hasExposed)
        return;
    hasExposed = false;
    // The host may have destroyed its window, and ours with it, since the events were read.
    ErrorTrap trap(display);
    cairo_surface_flush(backBuffer);
    // The whole back buffer, not only the changed region: cairo's xlib backend loses a few
    // bytes on every copy onto part of a window, which a host showing the editor for hours
    // would feel; the whole window's copy loses nothing and costs well under a millisecond.
    cairo_save(windowContext);
    cairo_set_operator(windowContext, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(windowContext, backBuffer, 0, 0);
    cairo_paint(windowContext);
    cairo_restore(windowContext);
    cairo_surface_flush(windowSurface);
    // Drawn on the screen before the host's idle call returns.
    trap.clean();
}

int32_t X11Window::chooseMenuEntry(COptionMenu* menu)
{
    if (destroyed || menu->getNbEntries() == 0)
        return -1;
    MenuList list(display, window, menu);
    return list.choose([this](XEvent& event) {
        // Only exposure is kept for later; input belongs to the list while it is open.
        if (event.xany.window == window && (event.type == Expose || event.type == MapNotify ||
                                            event.type == UnmapNotify ||
                                            event.type == DestroyNotify))
            dispatch(event);
    });
}

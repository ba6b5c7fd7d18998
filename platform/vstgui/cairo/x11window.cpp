// X11Window: a frame shown as a child of the host's X11 window, fed with its events at idle.
#include "vstgui/cairo/x11window.h"

#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/frame.h"
#include "vstgui/framepainting.h"
#include "vstgui/optionmenu.h"

#include <X11/keysym.h>
#include <cairo-xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

// The window talks to the server through XCB on a connection of its own, never through Xlib:
// Xlib hands errors to one handler per process, and that handler is the host's. A request
// whose failure matters is checked, and its error comes back to the caller; the errors of
// the others arrive among the window's events and are passed over.
namespace
{
const uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                            XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                            XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

// Replies, errors and events are the receiver's to free.
struct FreeXcb
{
    void operator()(void* received) const { std::free(received); }
};
template <typename T>
using Received = std::unique_ptr<T, FreeXcb>;

// True when the server refused the checked request.
bool refused(xcb_connection_t* connection, xcb_void_cookie_t request)
{
    return Received<xcb_generic_error_t>(xcb_request_check(connection, request)) != nullptr;
}

// Waits until the server has handled every request sent so far.
void sync(xcb_connection_t* connection)
{
    Received<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The type, without the bit that marks an event another client sent.
uint8_t eventType(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7f;
}

template <typename Event>
Event as(const xcb_generic_event_t& event)
{
    static_assert(sizeof(Event) <= sizeof(xcb_generic_event_t), "an event of the core");
    Event typed;
    std::memcpy(&typed, &event, sizeof typed);
    return typed;
}

// The window an event of ours is about; none for errors and for events we do not handle.
// The protocol lays out the pointer and key events alike up to their window, and the
// structure events too.
xcb_window_t eventWindow(const xcb_generic_event_t& event)
{
    switch (eventType(event))
    {
    case XCB_EXPOSE:
        return as<xcb_expose_event_t>(event).window;
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY:
        return as<xcb_map_notify_event_t>(event).event;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_LEAVE_NOTIFY:
    case XCB_KEY_PRESS:
        return as<xcb_button_press_event_t>(event).event;
    default:
        return XCB_NONE;
    }
}

// The first symbol of a key as the keyboard is mapped now; 0 for none. Keys are pressed
// seldom enough to ask each time.
xcb_keysym_t keySymbol(xcb_connection_t* connection, xcb_keycode_t key)
{
    Received<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, key, 1), nullptr));
    if (!mapping || xcb_get_keyboard_mapping_keysyms_length(mapping.get()) < 1)
        return 0;
    return xcb_get_keyboard_mapping_keysyms(mapping.get())[0];
}

const xcb_screen_t* screenWithRoot(xcb_connection_t* connection, xcb_window_t root)
{
    for (xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
         screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == root)
            return screens.data;
    return nullptr;
}

xcb_visualtype_t* visualType(const xcb_screen_t& screen, xcb_visualid_t id)
{
    for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem;
         xcb_depth_next(&depths))
        for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
             visuals.rem; xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id)
                return visuals.data;
    return nullptr;
}

// Where a child of a window shows: the window's screen and visual. Neither when the window
// is gone or never was one.
struct Place
{
    const xcb_screen_t* screen = nullptr;
    xcb_visualtype_t* visual = nullptr;
};

Place placeOf(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_window_attributes_cookie_t asked = xcb_get_window_attributes(connection, window);
    const xcb_get_geometry_cookie_t measured = xcb_get_geometry(connection, window);
    Received<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, asked, nullptr));
    Received<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, measured, nullptr));
    Place place;
    place.screen = geometry ? screenWithRoot(connection, geometry->root) : nullptr;
    if (attributes && place.screen)
        place.visual = visualType(*place.screen, attributes->visual);
    return place;
}

// Makes window, which takes our events, in parent and shows it; false when the parent refuses
// it (it takes no child of ours, or the host has destroyed it since it was asked about).
// Once this returns, the window is mapped and takes its events.
bool showChild(xcb_connection_t* connection, xcb_window_t window, xcb_window_t parent,
               int width, int height)
{
    const uint32_t attributes[] = {0, 0, kEventMask};
    return !refused(connection,
                    xcb_create_window_checked(
                        connection, XCB_COPY_FROM_PARENT, window, parent, 0, 0, uint16_t(width),
                        uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                        XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK,
                        attributes)) &&
           !refused(connection, xcb_map_window_checked(connection, window));
}

int32_t modifiers(uint16_t state)
{
    int32_t buttons = 0;
    if (state & XCB_KEY_BUT_MASK_SHIFT)
        buttons |= kShift;
    if (state & XCB_KEY_BUT_MASK_CONTROL)
        buttons |= kControl;
    if (state & XCB_KEY_BUT_MASK_MOD_1)
        buttons |= kAlt;
    return buttons;
}

int32_t heldButtons(uint16_t state)
{
    int32_t buttons = modifiers(state);
    if (state & XCB_KEY_BUT_MASK_BUTTON_1)
        buttons |= kLButton;
    if (state & XCB_KEY_BUT_MASK_BUTTON_2)
        buttons |= kMButton;
    if (state & XCB_KEY_BUT_MASK_BUTTON_3)
        buttons |= kRButton;
    return buttons;
}

int32_t buttonBit(xcb_button_t button)
{
    switch (button)
    {
    case XCB_BUTTON_INDEX_1:
        return kLButton;
    case XCB_BUTTON_INDEX_2:
        return kMButton;
    case XCB_BUTTON_INDEX_3:
        return kRButton;
    default:
        return 0;
    }
}

unsigned char virtualKey(xcb_keysym_t symbol)
{
    struct Mapping
    {
        xcb_keysym_t symbol;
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

unsigned char vstModifiers(uint16_t state)
{
    unsigned char keys = 0;
    if (state & XCB_KEY_BUT_MASK_SHIFT)
        keys |= MODIFIER_SHIFT;
    if (state & XCB_KEY_BUT_MASK_CONTROL)
        keys |= MODIFIER_CONTROL;
    if (state & XCB_KEY_BUT_MASK_MOD_1)
        keys |= MODIFIER_ALTERNATE;
    return static_cast<unsigned char>(keys);
}

// The pop-up list of a menu: its own override-redirect window, drawn with cairo.
class MenuList
{
public:
    static constexpr int kRowHeight = 18;
    static constexpr int kSeparatorHeight = 7;

    MenuList(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t owner,
             COptionMenu* menu)
        : connection(connection), menu(menu), count(menu->getNbEntries()),
          window(xcb_generate_id(connection))
    {
        const CRect box = menu->getViewSize();
        Received<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, owner, screen.root, int16_t(box.left),
                                      int16_t(box.bottom)),
            nullptr));
        width = std::max(int(box.getWidth()), textWidth() + 40);
        height = 2;
        for (int32_t i = 0; i < count; i++)
            height += menu->isSeparator(i) ? kSeparatorHeight : kRowHeight;
        const uint32_t attributes[] = {1, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                              XCB_EVENT_MASK_BUTTON_RELEASE |
                                              XCB_EVENT_MASK_POINTER_MOTION |
                                              XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root,
                          place ? place->dst_x : 0, place ? place->dst_y : 0, uint16_t(width),
                          uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, attributes);
        surface = cairo_xcb_surface_create(connection, window,
                                           visualType(screen, screen.root_visual), width,
                                           height);
        xcb_map_window(connection, window);
        xcb_discard_reply(connection,
                          xcb_grab_pointer(connection, 1, window,
                                           XCB_EVENT_MASK_BUTTON_PRESS |
                                               XCB_EVENT_MASK_BUTTON_RELEASE |
                                               XCB_EVENT_MASK_POINTER_MOTION,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                           XCB_NONE, XCB_CURRENT_TIME)
                              .sequence);
        xcb_discard_reply(connection,
                          xcb_grab_keyboard(connection, 1, window, XCB_CURRENT_TIME,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                              .sequence);
        xcb_flush(connection);
    }
    ~MenuList()
    {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        cairo_surface_destroy(surface);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }

    // Runs until the user decides; events for other windows are handed to others.
    int32_t choose(const std::function<void(const xcb_generic_event_t&)>& others)
    {
        for (;;)
        {
            Received<xcb_generic_event_t> event(xcb_wait_for_event(connection));
            // The connection broke: no decision can come.
            if (!event)
                return -1;
            if (eventWindow(*event) != window)
            {
                others(*event);
                continue;
            }
            switch (eventType(*event))
            {
            case XCB_EXPOSE:
                draw();
                break;
            case XCB_MOTION_NOTIFY:
            {
                const auto motion = as<xcb_motion_notify_event_t>(*event);
                highlight(rowAt(motion.event_x, motion.event_y));
                break;
            }
            case XCB_BUTTON_PRESS:
            {
                const auto press = as<xcb_button_press_event_t>(*event);
                if (!inside(press.event_x, press.event_y))
                    return -1;
                break;
            }
            case XCB_BUTTON_RELEASE:
            {
                const auto release = as<xcb_button_release_event_t>(*event);
                if (inside(release.event_x, release.event_y))
                {
                    const int32_t row = rowAt(release.event_x, release.event_y);
                    if (row >= 0)
                        return row;
                }
                break;
            }
            case XCB_KEY_PRESS:
            {
                const xcb_keysym_t symbol =
                    keySymbol(connection, as<xcb_key_press_event_t>(*event).detail);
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
        xcb_flush(connection);
    }

    xcb_connection_t* connection;
    COptionMenu* menu;
    const int32_t count;
    const xcb_window_t window;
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
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
    {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_window_t parentWindow = xcb_window_t(parent);
    const Place place = placeOf(connection, parentWindow);
    const CRect size = frame->getViewSize();
    // X windows cannot be empty; a frame without pictures still gets one pixel.
    const int width = std::max(1, int(size.getWidth()));
    const int height = std::max(1, int(size.getHeight()));
    const xcb_window_t window = xcb_generate_id(connection);
    if (!place.visual || !showChild(connection, window, parentWindow, width, height))
    {
        // What the server made for the connection goes with it.
        xcb_disconnect(connection);
        return nullptr;
    }
    return new X11Window(frame, connection, place.screen, parentWindow, window, place.visual,
                         width, height);
}

X11Window::X11Window(CFrame* frame, xcb_connection_t* connection, const xcb_screen_t* screen,
                     xcb_window_t parent, xcb_window_t window, xcb_visualtype_t* visual,
                     int width, int height)
    : IPlatformWindow(frame), connection(connection), screen(screen), parent(parent),
      window(window), backBuffer(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      backContext(cairo_create(backBuffer)),
      windowSurface(cairo_xcb_surface_create(connection, window, visual, width, height)),
      windowContext(cairo_create(windowSurface))
{
    cairo_set_source_rgb(backContext, 0, 0, 0);
    cairo_paint(backContext);
}

X11Window::~X11Window()
{
    cairo_destroy(windowContext);
    cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(windowSurface));
    cairo_surface_destroy(windowSurface);
    cairo_destroy(backContext);
    cairo_surface_destroy(backBuffer);
    // cairo keeps what it knows of a connection (some 20 kB) until told that it ends: every
    // window would leave it behind, and a later connection at the same address would meet it.
    cairo_device_finish(device);
    cairo_device_destroy(device);
    // Gone from the host's window before the host's close call returns.
    if (!destroyed)
    {
        xcb_destroy_window(connection, window);
        sync(connection);
    }
    xcb_disconnect(connection);
}

void X11Window::handleEvents()
{
    Received<xcb_generic_event_t> event(xcb_poll_for_event(connection));
    // An event may lead the host to close the editor: those after it are for a window that
    // is going, and would reach the host after its close.
    while (event && !destroyed && frame->isOpen())
    {
        Received<xcb_generic_event_t> next;
        // Only the latest position of a burst of motion matters.
        if (eventType(*event) == XCB_MOTION_NOTIFY)
        {
            next.reset(xcb_poll_for_queued_event(connection));
            if (next && eventType(*next) == XCB_MOTION_NOTIFY)
            {
                event = std::move(next);
                continue;
            }
        }
        dispatch(*event);
        event = next ? std::move(next)
                     : Received<xcb_generic_event_t>(xcb_poll_for_event(connection));
    }
}

void X11Window::dispatch(const xcb_generic_event_t& event)
{
    if (eventWindow(event) != window)
        return;
    switch (eventType(event))
    {
    case XCB_EXPOSE:
        hasExposed = true;
        break;
    case XCB_MAP_NOTIFY:
        mapped = true;
        break;
    case XCB_UNMAP_NOTIFY:
        mapped = false;
        break;
    case XCB_DESTROY_NOTIFY:
        destroyed = true;
        break;
    case XCB_BUTTON_PRESS:
    {
        const auto press = as<xcb_button_press_event_t>(event);
        CPoint where(press.event_x, press.event_y);
        const int32_t mods = modifiers(press.state);
        if (press.detail == XCB_BUTTON_INDEX_4 || press.detail == XCB_BUTTON_INDEX_5)
            frame->onWheel(where, press.detail == XCB_BUTTON_INDEX_4 ? 1.f : -1.f, mods);
        else if (press.detail == 6 || press.detail == 7)
            frame->onWheel(where, kMouseWheelAxisX, press.detail == 6 ? 1.f : -1.f, mods);
        else if (buttonBit(press.detail))
            frame->onMouseDown(where, buttonBit(press.detail) | mods);
        break;
    }
    case XCB_BUTTON_RELEASE:
    {
        const auto release = as<xcb_button_release_event_t>(event);
        if (buttonBit(release.detail))
        {
            CPoint where(release.event_x, release.event_y);
            frame->onMouseUp(where, buttonBit(release.detail) | modifiers(release.state));
        }
        break;
    }
    case XCB_MOTION_NOTIFY:
    {
        const auto motion = as<xcb_motion_notify_event_t>(event);
        CPoint where(motion.event_x, motion.event_y);
        frame->onMouseMoved(where, heldButtons(motion.state));
        break;
    }
    case XCB_LEAVE_NOTIFY:
    {
        const auto crossing = as<xcb_leave_notify_event_t>(event);
        if (crossing.mode == XCB_NOTIFY_MODE_NORMAL)
        {
            CPoint where(crossing.event_x, crossing.event_y);
            frame->onMouseExited(where, modifiers(crossing.state));
        }
        break;
    }
    case XCB_KEY_PRESS:
    {
        const auto press = as<xcb_key_press_event_t>(event);
        VstKeyCode key{0, virtualKey(keySymbol(connection, press.detail)),
                       vstModifiers(press.state)};
        if (!key.virt || frame->onKeyDown(key) < 0)
            passKeyToHost(press);
        break;
    }
    default:
        break;
    }
}

// The keyboard stays the host's: a click takes no focus, and a key that no view uses goes on
// to the host's window, so its shortcuts (play, stop, ...) work with the pointer over us.
void X11Window::passKeyToHost(xcb_key_press_event_t event)
{
    event.event = parent;
    event.child = XCB_NONE;
    xcb_send_event(connection, 1, parent, XCB_EVENT_MASK_KEY_PRESS,
                   reinterpret_cast<const char*>(&event));
    // With the host before its idle call returns.
    sync(connection);
}

void X11Window::paint()
{
    if (destroyed)
        return;
    const bool changed = !paintPending(painter, backContext, frame).isEmpty();
    if (!changed && !hasExposed)
        return;
    hasExposed = false;
    cairo_surface_flush(backBuffer);
    // The whole back buffer, not only the changed region: it costs well under a millisecond,
    // and it covers whatever an expose uncovered too.
    cairo_save(windowContext);
    cairo_set_operator(windowContext, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(windowContext, backBuffer, 0, 0);
    cairo_paint(windowContext);
    cairo_restore(windowContext);
    cairo_surface_flush(windowSurface);
    // Drawn on the screen before the host's idle call returns. A window that the host has
    // destroyed meanwhile answers with errors, which come among the events.
    sync(connection);
}

int32_t X11Window::chooseMenuEntry(COptionMenu* menu)
{
    if (destroyed || menu->getNbEntries() == 0)
        return -1;
    MenuList list(connection, *screen, window, menu);
    return list.choose([this](const xcb_generic_event_t& event) {
        // Only exposure is kept for later; input belongs to the list while it is open.
        const uint8_t type = eventType(event);
        if (type == XCB_EXPOSE || type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY ||
            type == XCB_DESTROY_NOTIFY)
            dispatch(event);
    });
}

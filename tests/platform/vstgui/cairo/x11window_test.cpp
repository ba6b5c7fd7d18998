// Tests of the X11 window: a frame shown in a child of a host window, the host's X events
// turned into the frame's mouse, wheel and key events, painting, and the menu's list.
// GoogleTest first: X11's headers define None and Bool as macros.
#include <gtest/gtest.h>

#include "closer.h"
#include "heapinuse.h"
#include "inputprobe.h"
#include "recordinglistener.h"

#include "vstgui/cairo/linuxplatform.h"
#include "vstgui/cairo/x11window.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/buttons.h"
#include "vstgui/frame.h"
#include "vstgui/knob.h"
#include "vstgui/optionmenu.h"
#include "vstgui/platformwindow.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Several threads talk to the server here, each on its own connection.
const Status kThreads = XInitThreads();

// Each test gets a mapped 200 × 100 host window and a frame shown in it; window stays null when
// the frame got some other kind of platform window, which the tests catch with ASSERT_NE.
class X11WindowTest : public ::testing::Test
{
protected:
    X11WindowTest() : display(XOpenDisplay(nullptr))
    {
        // Installed before the frame is made, so the frame's platform window comes from it;
        // uninstalled last, after the frame is released.
        installLinuxEditorPlatform();
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0,
                                     0);
        // StructureNotify is needed so that the loop below sees the MapNotify.
        XSelectInput(display, parent, StructureNotifyMask);
        XMapWindow(display, parent);
        XEvent event;
        // Waits until the server has mapped the host window, so the frame's window is made in a
        // window that is already showing.
        do
            XNextEvent(display, &event);
        while (event.type != MapNotify);
        frame = new CFrame(CRect(0, 0, 200, 100),
                           reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), nullptr);
        window = dynamic_cast<X11Window*>(frame->getPlatformWindow());
        if (window)
            eventsTo = window->getWindow();
    }
    ~X11WindowTest() override
    {
        frame->forget();
        // A test that destroys the host window itself sets parent to 0, so it is not destroyed
        // twice.
        if (parent)
            XDestroyWindow(display, parent);
        XCloseDisplay(display);
        uninstallLinuxEditorPlatform();
    }

    // Sends the event to eventsTo as if the server had made it; XSync makes sure the server has
    // received it before the caller goes on.
    void send(XEvent event, long mask)
    {
        event.xany.window = eventsTo;
        event.xany.display = display;
        XSendEvent(display, eventsTo, False, mask, &event);
        XSync(display, False);
    }
    void button(int type, unsigned int number, int x, int y, unsigned int state = 0)
    {
        XEvent event{};
        event.type = type;
        event.xbutton.button = number;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.state = state;
        // The mask matches the type, so the event reaches the window only if it selected that kind
        // of input.
        send(event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
    }
    void motion(int x, int y, unsigned int state)
    {
        XEvent event{};
        event.type = MotionNotify;
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.state = state;
        send(event, PointerMotionMask);
    }
    void leave(int mode, unsigned int state)
    {
        XEvent event{};
        event.type = LeaveNotify;
        event.xcrossing.mode = mode;
        event.xcrossing.x = 10;
        event.xcrossing.y = 10;
        event.xcrossing.state = state;
        send(event, LeaveWindowMask);
    }
    void key(KeySym symbol, unsigned int state = 0)
    {
        XEvent event{};
        event.type = KeyPress;
        // The keycode comes from the server's keyboard mapping of the keysym; state carries
        // modifiers such as ShiftMask.
        event.xkey.keycode = XKeysymToKeycode(display, symbol);
        event.xkey.state = state;
        send(event, KeyPressMask);
    }
    // Opens editor in the host's window, whose events then go to the editor's; false when it
    // made no window.
    bool showEditor(AEffGUIEditor& editor)
    {
        // Once it is open, the events sent afterwards go to the editor's window instead of the
        // fixture frame's.
        editor.open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
        auto* shown = dynamic_cast<X11Window*>(editor.getFrame()->getPlatformWindow());
        if (shown)
            eventsTo = shown->getWindow();
        return shown != nullptr;
    }
    // Idles the editor, as a host does, until it has closed (or half a second has passed).
    static void idleUntilClosed(AEffGUIEditor& editor)
    {
        // At most 50 rounds of 10 ms; stops as soon as the editor has no frame.
        for (int i = 0; i < 50 && editor.getFrame(); i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            editor.idle();
        }
    }
    // Lets the window take what the server has delivered by now.
    void deliver()
    {
        // Five short waits, each followed by handleEvents, give events that arrive late a chance
        // to be read as well.
        for (int i = 0; i < 5; i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window->handleEvents();
        }
    }

    Display* display;
    Window parent = 0;
    CFrame* frame;
    X11Window* window;
    // Where the events go: the frame's window unless a test opens another.
    Window eventsTo = 0;
};
} // namespace

TEST_F(X11WindowTest, TheFrameGetsAChildOfTheHostWindowOfItsSize)
{
    ASSERT_NE(window, nullptr);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window->getWindow(), &attributes);
    EXPECT_EQ(attributes.width, 200);
    EXPECT_EQ(attributes.height, 100);
    Window root = 0;
    Window parentOfChild = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, window->getWindow(), &root, &parentOfChild, &children, &count);
    if (children)
        XFree(children);
    EXPECT_EQ(parentOfChild, parent);
    // Visibility is checked only after the window has handled what the server delivered.
    deliver();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(X11WindowTest, WindowsOpenedAndClosedAgainAndAgainKeepNoMemory)
{
    // Each round makes, invalidates, paints and releases a frame in the host window.
    auto showOnce = [this] {
        CFrame* shown = new CFrame(CRect(0, 0, 200, 100),
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), nullptr);
        shown->invalid();
        shown->getPlatformWindow()->paint();
        shown->forget();
    };
    // cairo and fontconfig fill their caches with the first windows.
    for (int i = 0; i < 10; i++)
        showOnce();
    const size_t before = heapInUse();
    constexpr size_t kWindows = 100;
    for (size_t i = 0; i < kWindows; i++)
        showOnce();
    // A hundred windows may add less than 1024 bytes each, under 102400 bytes in all.
    EXPECT_LT(heapInUse(), before + kWindows * 1024);
}

TEST_F(X11WindowTest, AClickReachesTheControlUnderIt)
{
    ASSERT_NE(window, nullptr);
    RecordingListener listener;
    frame->addView(new CKickButton(CRect(10, 10, 30, 30), &listener, 3, nullptr));
    // The press and the release fall inside the button at 10..30, which reports 1 and then 0.
    button(ButtonPress, Button1, 20, 20);
    button(ButtonRelease, Button1, 20, 20);
    deliver();
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f}));
}

TEST_F(X11WindowTest, ADragWithTheButtonHeldMovesAKnob)
{
    ASSERT_NE(window, nullptr);
    RecordingListener listener;
    CKnob* knob = new CKnob(CRect(50, 10, 90, 90), &listener, 4, nullptr);
    frame->addView(knob);
    // Pressing at y 80 and dragging to y 30, 50 px up, gives 0.25; with Shift held, 25 px further
    // up adds only 0.05.
    button(ButtonPress, Button1, 70, 80);
    motion(70, 30, Button1Mask);
    deliver();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    motion(70, 20, Button1Mask | ShiftMask);
    deliver();
    motion(70, 5, Button1Mask | ShiftMask);
    deliver();
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f) << "Shift makes the drag finer";
    button(ButtonRelease, Button1, 70, 5);
    deliver();
    // The release ends the edit, so the listener's last event is "end".
    EXPECT_EQ(listener.events.back().what, "end");
}

TEST_F(X11WindowTest, WheelButtonsAndArrowKeysReachTheView)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    probe->setWantsFocus(true);
    frame->addView(probe);
    frame->setFocusView(probe);
    // Button 4 reaches the view as +1 and button 5 as −1.
    button(ButtonPress, Button4, 10, 10);
    button(ButtonPress, Button5, 10, 10);
    // The sideways wheel: to the left, then to the right.
    button(ButtonPress, 6, 10, 10);
    button(ButtonPress, 7, 10, 10);
    // XK_a has no virtual key, so the probe records keys only for Up and Left, with Shift for the
    // first and none for the second.
    key(XK_Up, ShiftMask);
    key(XK_Left);
    key(XK_a);
    deliver();
    EXPECT_EQ(probe->wheel, (std::vector<float>{1.f, -1.f, -1.f, 1.f}));
    EXPECT_EQ(probe->keys, (std::vector<int>{VKEY_UP, VKEY_LEFT}));
    EXPECT_EQ(probe->modifiers, (std::vector<int>{MODIFIER_SHIFT, 0}));
}

TEST_F(X11WindowTest, TheModifiersOfAClickAndThePointerLeavingReachTheView)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    frame->addView(probe);
    // A right press with Control and Mod1 reaches the view as kRButton, kControl and kAlt.
    button(ButtonPress, Button3, 10, 10, ControlMask | Mod1Mask);
    motion(20, 20, 0);
    // A grab taking the pointer is no leaving of the pointer.
    leave(NotifyGrab, 0);
    // Only this leave counts, and it carries the Shift held at the time.
    leave(NotifyNormal, ShiftMask);
    deliver();
    EXPECT_EQ(probe->presses, (std::vector<int32_t>{kRButton | kControl | kAlt}));
    EXPECT_EQ(probe->exits, (std::vector<int32_t>{kShift}));
}

TEST_F(X11WindowTest, PaintingPutsTheFrameOnTheScreen)
{
    ASSERT_NE(window, nullptr);
    class Red : public CView
    {
    public:
        using CView::CView;
        void draw(CDrawContext* context) override
        {
            context->setFillColor(kRedCColor);
            context->drawRect(size, kDrawFilled);
        }
    };
    // Red covers only x 0..100, so x 150 stays black.
    frame->addView(new Red(CRect(0, 0, 100, 100)));
    deliver();
    window->paint();
    // Reads the window back from the server; only the low 24 bits are compared because the top
    // byte depends on the window's depth.
    XImage* shown = XGetImage(display, window->getWindow(), 0, 0, 200, 100, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(XGetPixel(shown, 50, 50) & 0xffffff, 0xff0000u);
    EXPECT_EQ(XGetPixel(shown, 150, 50) & 0xffffff, 0u) << "black where nothing is";
    XDestroyImage(shown);
}

TEST_F(X11WindowTest, AHostWindowThatGoesAwayBeforeThePaintDoesNotEndTheHost)
{
    ASSERT_NE(window, nullptr);
    deliver();
    // The host destroys its window; the news has not been read when the next paint comes.
    XDestroyWindow(display, parent);
    XSync(display, False);
    // The child went with the host window; 0 keeps the destructor from destroying the host window
    // again.
    parent = 0;
    frame->invalid();
    window->paint();
    deliver();
    // Once the destroy has been read, the window reports not visible, and a further paint must
    // still return.
    EXPECT_FALSE(window->isVisible());
    frame->invalid();
    window->paint();
}

TEST_F(X11WindowTest, ClosingFromInsideAPressWaitsForTheEventsToBeHandled)
{
    ClosingEditor editor;
    // showEditor fails when the editor made no X11 window.
    ASSERT_TRUE(showEditor(editor));
    // More events wait behind the press that closes the editor.
    button(ButtonPress, Button1, 10, 10);
    button(ButtonRelease, Button1, 10, 10);
    motion(20, 20, 0);
    idleUntilClosed(editor);
    EXPECT_EQ(editor.getFrame(), nullptr);
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // The host window holds the fixture frame's window and, while it is open, the editor's.
    XQueryTree(display, parent, &root, &parentOfParent, &children, &count);
    if (children)
        XFree(children);
    EXPECT_EQ(count, 1u) << "only the fixture's frame's window is left";
}

// The host closes the editor from inside what a press leads to: the events behind the press
// in the same idle reach neither a view of the closed window nor the host's window.
TEST_F(X11WindowTest, EventsBehindTheCloseReachNeitherTheViewsNorTheHost)
{
    ClosingEditor editor;
    ASSERT_TRUE(showEditor(editor));
    // From now on a key passed on to the host window is queued on this connection, where the check
    // below finds it.
    XSelectInput(display, parent, StructureNotifyMask | KeyPressMask);
    button(ButtonPress, Button1, 10, 10);
    button(ButtonPress, Button1, 50, 50);
    button(ButtonPress, Button4, 50, 50);
    key(XK_Left);
    key(XK_space);
    idleUntilClosed(editor);
    ASSERT_EQ(editor.getFrame(), nullptr);
    XSync(display, False);
    XEvent event;
    // XCheckTypedWindowEvent returns at once, without waiting for an event.
    EXPECT_FALSE(XCheckTypedWindowEvent(display, parent, KeyPress, &event))
        << "no key went on to the host";
    EXPECT_TRUE(editor.probe->presses.empty());
    EXPECT_TRUE(editor.probe->wheel.empty());
    EXPECT_TRUE(editor.probe->keys.empty());
}

TEST_F(X11WindowTest, TheMenuListIsChosenFromWithTheKeyboard)
{
    ASSERT_NE(window, nullptr);
    COptionMenu* menu = new COptionMenu(CRect(10, 10, 110, 28), nullptr, 0, nullptr, nullptr,
                                        kCheckStyle);
    // Entry 1 is a separator, so index 2 is "Third".
    for (const char* title : {"First", "-", "Third"})
        menu->addEntry(title);
    frame->addView(menu);
    // Another client plays the user: it finds the list the menu opened and types.
    auto user = [](std::vector<KeySym> keys) {
        // A connection of its own, because this runs on another thread while chooseMenuEntry
        // blocks the test's thread.
        Display* other = XOpenDisplay(nullptr);
        Window list = 0;
        // Polls for up to 200 × 10 ms, 2 s, for a viewable override-redirect window among the
        // root's children, which is taken to be the list.
        for (int tries = 0; tries < 200 && !list; tries++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Window root = 0;
            Window parentOfRoot = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            XQueryTree(other, DefaultRootWindow(other), &root, &parentOfRoot, &children, &count);
            for (unsigned int i = 0; i < count; i++)
            {
                XWindowAttributes attributes;
                XGetWindowAttributes(other, children[i], &attributes);
                if (attributes.override_redirect && attributes.map_state == IsViewable)
                    list = children[i];
            }
            if (children)
                XFree(children);
        }
        for (KeySym symbol : keys)
        {
            XEvent event{};
            event.type = KeyPress;
            event.xkey.window = list;
            event.xkey.keycode = XKeysymToKeycode(other, symbol);
            // Keys go straight to the list window; XSync below pushes them out before the
            // connection closes.
            XSendEvent(other, list, False, KeyPressMask, &event);
        }
        XSync(other, False);
        XCloseDisplay(other);
    };
    std::thread typing(user, std::vector<KeySym>{XK_Down, XK_Down, XK_Return});
    // Blocks until the list closes and returns the chosen index, or −1 when Escape dismisses it.
    const int32_t chosen = window->chooseMenuEntry(menu);
    typing.join();
    EXPECT_EQ(chosen, 2) << "the separator is stepped over";
    std::thread escaping(user, std::vector<KeySym>{XK_Down, XK_Escape});
    EXPECT_EQ(window->chooseMenuEntry(menu), -1);
    escaping.join();
}

TEST_F(X11WindowTest, AClickLeavesTheKeyboardWithTheHost)
{
    ASSERT_NE(window, nullptr);
    frame->addView(new InputProbe(CRect(0, 0, 200, 100)));
    Window focusBefore = 0;
    int revert = 0;
    // The keyboard focus before the click, to compare with the focus after it.
    XGetInputFocus(display, &focusBefore, &revert);
    button(ButtonPress, Button1, 10, 10);
    button(ButtonRelease, Button1, 10, 10);
    deliver();
    Window focusAfter = 0;
    XGetInputFocus(display, &focusAfter, &revert);
    EXPECT_EQ(focusAfter, focusBefore);
    EXPECT_NE(focusAfter, window->getWindow());
}

TEST_F(X11WindowTest, KeysNoViewUsesGoOnToTheHostWindow)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    probe->setWantsFocus(true);
    frame->addView(probe);
    frame->setFocusView(probe);
    // From now on keys passed on to the host window are queued on this connection.
    XSelectInput(display, parent, StructureNotifyMask | KeyPressMask);
    XSync(display, False);
    key(XK_Left); // used by the focus view
    key(XK_space);
    deliver();
    XSync(display, False);
    std::vector<KeySym> reachedHost;
    XEvent event;
    // Drains each KeyPress queued for the host window, reading its keysym from the first column of
    // the mapping.
    while (XCheckTypedWindowEvent(display, parent, KeyPress, &event))
        reachedHost.push_back(XLookupKeysym(&event.xkey, 0));
    EXPECT_EQ(probe->keys, (std::vector<int>{VKEY_LEFT}));
    // Left was used by the focus view, so only space goes on to the host.
    EXPECT_EQ(reachedHost, (std::vector<KeySym>{XK_space}));
}

// Tests of the Win32 window: a frame shown in a child of the host's window, the system's
// mouse, wheel and key messages turned into the frame's events, painting, the menus, and
// the window class.
#include "vstgui/win32/win32window.h"
#include "vstgui/win32/windowsplatform.h"

#include "closer.h"
#include "inputprobe.h"
#include "recordinglistener.h"

#include "vstgui/buttons.h"
#include "vstgui/frame.h"
#include "vstgui/knob.h"
#include "vstgui/optionmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class Red : public CView
{
public:
    using CView::CView;
    // Fills the whole view red, so a shown pixel reads 0xff0000.
    void draw(CDrawContext* context) override
    {
        context->setFillColor(kRedCColor);
        context->drawRect(size, kDrawFilled);
    }
};

const wchar_t kHostClass[] = L"QnTestParent";

// The keys the host's window was given; a host may hand them on to another window.
std::vector<WPARAM> hostKeys;
// When set, the host sends each key it gets on to this window, as a host that hands keys back
// would.
HWND handKeysTo = nullptr;

LRESULT CALLBACK recordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only key presses are recorded. Every message still goes on to DefWindowProcW.
    if (message == WM_KEYDOWN)
    {
        hostKeys.push_back(wParam);
        if (handKeysTo)
            SendMessageW(handKeysTo, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class Win32WindowTest : public ::testing::Test
{
protected:
    Win32WindowTest()
    {
        // The platform is installed before the frame is built, so the frame gets a Win32Window.
        installWindowsEditorPlatform();
        WNDCLASSEXW description = {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = recordKeys;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = kHostClass;
        // Every test registers the class again; once it exists, later registrations fail and leave
        // it as it is.
        RegisterClassExW(&description);
        hostKeys.clear();
        handKeysTo = nullptr;
        // A 200x100 popup is shown without activation, so the frame's child window can be seen and
        // painted.
        parent = CreateWindowExW(0, kHostClass, L"host", WS_POPUP, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(parent, SW_SHOWNOACTIVATE);
        frame = new CFrame(CRect(0, 0, 200, 100), parent, nullptr);
        // Null if the frame got another kind of window; tests that need one assert on this first.
        window = dynamic_cast<Win32Window*>(frame->getPlatformWindow());
        // Handles the messages that creating and showing the windows queued.
        pump();
    }
    ~Win32WindowTest() override
    {
        // A test may have forgotten the frame, or had it closed from inside, and set the pointer
        // to null. The same goes for destroying the parent.
        if (frame)
            frame->forget();
        if (parent)
            DestroyWindow(parent);
        // Handles what destroying the windows queued before the platform is uninstalled.
        pump();
        uninstallWindowsEditorPlatform();
    }

    static void pump()
    {
        MSG message;
        // Drains every queued message for this thread and returns once the queue is empty. Posted
        // input reaches the windows only here.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void post(UINT message, WPARAM wParam, int x, int y)
    {
        // Mouse messages carry client coordinates packed in lParam.
        PostMessageW(window->getWindow(), message, wParam, MAKELPARAM(x, y));
    }
    void wheel(UINT message, int steps, int x, int y)
    {
        POINT at = {x, y};
        // Wheel messages carry screen coordinates, so the client point is converted first.
        ClientToScreen(window->getWindow(), &at);
        // The delta goes in wParam's high word: one step is WHEEL_DELTA, and a negative step turns
        // the other way.
        post(message, MAKEWPARAM(0, steps * WHEEL_DELTA), at.x, at.y);
    }
    void key(WPARAM virtualKey)
    {
        // An lParam of 1 is a repeat count of one.
        PostMessageW(window->getWindow(), WM_KEYDOWN, virtualKey, 1);
    }
    // What the child window shows.
    uint32_t shownAt(int x, int y)
    {
        HDC screen = GetDC(window->getWindow());
        const COLORREF colour = GetPixel(screen, x, y);
        ReleaseDC(window->getWindow(), screen);
        // GetPixel returns 0x00BBGGRR, which is repacked into 0xRRGGBB like the other checks.
        return uint32_t(GetRValue(colour)) << 16 | uint32_t(GetGValue(colour)) << 8 |
               GetBValue(colour);
    }

    HWND parent = nullptr;
    CFrame* frame = nullptr;
    Win32Window* window = nullptr;
};
} // namespace

TEST_F(Win32WindowTest, TheFrameGetsAVisibleChildOfTheHostWindowOfItsSize)
{
    ASSERT_NE(window, nullptr);
    HWND child = window->getWindow();
    EXPECT_EQ(GetParent(child), parent);
    RECT client;
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 100);
    EXPECT_TRUE(window->isVisible());
    // The shown window keeps one GDI+ session running.
    EXPECT_EQ(GdiplusSession::holds(), 1);
}

TEST_F(Win32WindowTest, NoWindowMeansAHeadlessFrame)
{
    for (HWND notAWindow : {HWND(nullptr), HWND(uintptr_t(0x1234))})
    {
        // A handle that is null or not a window gives a headless frame instead of a Win32Window.
        CFrame* headless = new CFrame(CRect(0, 0, 10, 10), notAWindow, nullptr);
        EXPECT_NE(dynamic_cast<HeadlessWindow*>(headless->getPlatformWindow()), nullptr);
        headless->forget();
    }
}

TEST_F(Win32WindowTest, AClickReachesTheControlUnderIt)
{
    ASSERT_NE(window, nullptr);
    RecordingListener listener;
    frame->addView(new CKickButton(CRect(10, 10, 30, 30), &listener, 3, nullptr));
    post(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    post(WM_LBUTTONUP, 0, 20, 20);
    pump();
    // The kick button reports 1 on the press and 0 on the release.
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f}));
}

TEST_F(Win32WindowTest, ADragKeepsTheMouseUntilTheReleaseAndShiftMakesItFiner)
{
    ASSERT_NE(window, nullptr);
    RecordingListener listener;
    CKnob* knob = new CKnob(CRect(50, 10, 90, 90), &listener, 4, nullptr);
    frame->addView(knob);
    // The press lands inside the knob (50..90 by 10..90), near its bottom.
    post(WM_LBUTTONDOWN, MK_LBUTTON, 70, 80);
    post(WM_MOUSEMOVE, MK_LBUTTON, 70, 30);
    pump();
    // A 50 px upward drag sets the knob to 0.25.
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(GetCapture(), window->getWindow()) << "moves outside still reach the knob";
    post(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 70, 20);
    post(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 70, 5);
    pump();
    // With Shift held, the further 25 px from 30 to 5 add only 0.05.
    EXPECT_FLOAT_EQ(knob->getValue(), 0.3f);
    post(WM_LBUTTONUP, 0, 70, 5);
    pump();
    EXPECT_EQ(listener.events.back().what, "end");
    // The release ends the edit and gives the mouse back.
    EXPECT_EQ(GetCapture(), nullptr);
}

// Another window takes the mouse during a gesture: its release goes there. The host's edit
// ends, and a push button ends as one released outside, which triggers nothing, as soon as
// the window hears of the loss, also when that comes first after the press, before any
// message is handled. Wine's ReleaseCapture queues a move without the button, which would
// end a push button by itself: each case handles its own before the next press.
TEST_F(Win32WindowTest, LosingTheMouseInAGestureEndsItAsOneReleasedElsewhere)
{
    ASSERT_NE(window, nullptr);
    // Each control comes with the listener events it must have reported once the loss is handled.
    const struct
    {
        const char* what;
        CControl* (*make)(CControlListener*);
        const char* edits;
    } cases[] = {
        {"a knob's drag",
         [](CControlListener* listener) -> CControl* {
             return new CKnob(CRect(50, 10, 90, 90), listener, 4, nullptr);
         },
         "begin end"},
        {"a push button's press",
         [](CControlListener* listener) -> CControl* {
             return new CKickButton(CRect(50, 10, 90, 90), listener, 3, nullptr);
         },
         "begin value end"},
    };
    for (const bool atOnce : {false, true})
        for (const auto& c : cases)
        {
            const std::string what = std::string(c.what) + (atOnce ? ", lost at once" : "");
            RecordingListener listener;
            CControl* control = c.make(&listener);
            control->setDirty(false);
            frame->addView(control);
            // Sent, so the press is handled at once and the capture is lost before any other
            // message is taken.
            if (atOnce)
            {
                SendMessageW(window->getWindow(), WM_LBUTTONDOWN, MK_LBUTTON,
                             MAKELPARAM(70, 80));
            }
            else
            {
                // Posted and pumped, so the press and whatever it queued are handled before the
                // loss.
                post(WM_LBUTTONDOWN, MK_LBUTTON, 70, 80);
                pump();
            }
            ASSERT_EQ(listener.sequence(), "begin") << what << ": only the press so far";
            // SetCapture tells the window losing the mouse at once, so the events can be checked
            // before any pump.
            SetCapture(parent);
            EXPECT_EQ(listener.sequence(), c.edits) << what;
            // The push button's release outside reports 0, and no case reports any other value.
            for (float value : listener.values())
                EXPECT_EQ(value, 0.f) << what;
            pump();
            EXPECT_EQ(listener.sequence(), c.edits) << what << ": nothing after the end";
            // Frees the mouse and handles any move it queued, so nothing from this case reaches
            // the next one's press.
            ReleaseCapture();
            pump();
            frame->removeView(control);
        }
}

TEST_F(Win32WindowTest, EachButtonAndModifierReachesTheView)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    frame->addView(probe);
    struct Press
    {
        UINT message;
        WPARAM keys;
        bool alt;
        int32_t buttons;
    };
    const Press kPresses[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, false, kLButton},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, false, kRButton | kShift},
        {WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, false, kMButton | kControl},
        {WM_LBUTTONDOWN, MK_LBUTTON, true, kLButton | kAlt}, // Alt comes from the keyboard
    };
    BYTE keyboard[256] = {};
    for (const Press& press : kPresses)
    {
        GetKeyboardState(keyboard);
        // Mouse messages have no flag for Alt, so it is set in the thread's keyboard state, where
        // 0x80 marks a key as down.
        keyboard[VK_MENU] = press.alt ? 0x80 : 0;
        SetKeyboardState(keyboard);
        post(press.message, press.keys, 10, 10);
        pump();
    }
    // Alt is cleared again so later tests see it up.
    keyboard[VK_MENU] = 0;
    SetKeyboardState(keyboard);
    ASSERT_EQ(probe->presses.size(), 4u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(probe->presses[i], kPresses[i].buttons) << "press " << i;
}

TEST_F(Win32WindowTest, TheWheelsAndArrowKeysReachTheView)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    probe->setWantsFocus(true);
    frame->addView(probe);
    frame->setFocusView(probe);
    wheel(WM_MOUSEWHEEL, 1, 10, 10);
    wheel(WM_MOUSEWHEEL, -1, 10, 10);
    wheel(WM_MOUSEHWHEEL, 1, 10, 10);
    pump();
    BYTE keyboard[256] = {};
    GetKeyboardState(keyboard);
    // Shift held for the up arrow only; the left arrow after it must report no modifier.
    keyboard[VK_SHIFT] = 0x80;
    SetKeyboardState(keyboard);
    key(VK_UP);
    pump();
    keyboard[VK_SHIFT] = 0;
    SetKeyboardState(keyboard);
    key(VK_LEFT);
    pump();
    // Wheel down gives -1, and the horizontal wheel turned right gives +1.
    EXPECT_EQ(probe->wheel, (std::vector<float>{1.f, -1.f, 1.f}))
        << "a turn to the right counts up";
    EXPECT_EQ(probe->keys, (std::vector<int>{VKEY_UP, VKEY_LEFT}));
    EXPECT_EQ(probe->modifiers, (std::vector<int>{MODIFIER_SHIFT, 0}));
}

TEST_F(Win32WindowTest, KeysNoViewUsesGoOnToTheHostWindow)
{
    ASSERT_NE(window, nullptr);
    InputProbe* probe = new InputProbe(CRect(0, 0, 200, 100));
    probe->refused.push_back(VKEY_RIGHT);
    probe->setWantsFocus(true);
    frame->addView(probe);
    frame->setFocusView(probe);
    // Taken by the view: it does not reach the host.
    key(VK_LEFT);  // taken by the view
    // Refused by the probe: recorded as offered and then passed to the host.
    key(VK_RIGHT); // offered to the view, not taken
    // Space maps to no key of the toolkit's, so it goes to the host without reaching the view.
    key(VK_SPACE); // no key of the toolkit's
    pump();
    EXPECT_EQ(probe->keys, (std::vector<int>{VKEY_LEFT, VKEY_RIGHT}));
    EXPECT_EQ(hostKeys, (std::vector<WPARAM>{VK_RIGHT, VK_SPACE}));
}

TEST_F(Win32WindowTest, AHostThatHandsTheKeysBackGetsEachOnce)
{
    ASSERT_NE(window, nullptr);
    // The host sends each key back to the child window.
    handKeysTo = window->getWindow();
    key(VK_SPACE);
    pump();
    // The key came back from the host once and was not passed on to the host a second time.
    EXPECT_EQ(hostKeys, (std::vector<WPARAM>{VK_SPACE}));
}

TEST_F(Win32WindowTest, AClickLeavesTheKeyboardWithTheHost)
{
    ASSERT_NE(window, nullptr);
    frame->addView(new InputProbe(CRect(0, 0, 200, 100)));
    const HWND focusBefore = GetFocus();
    post(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    post(WM_LBUTTONUP, 0, 10, 10);
    pump();
    // Clicking a view leaves keyboard focus wherever it was.
    EXPECT_EQ(GetFocus(), focusBefore);
}

TEST_F(Win32WindowTest, PaintingPutsTheFrameOnTheScreen)
{
    ASSERT_NE(window, nullptr);
    frame->addView(new Red(CRect(0, 0, 100, 100)));
    // paint() draws the frame on the window before returning, so the pixel can be read right away.
    window->paint();
    EXPECT_EQ(shownAt(50, 50), 0xff0000u);
    // The right half has no view and shows black.
    EXPECT_EQ(shownAt(150, 50), 0u) << "black where nothing is";
    frame->addView(new Red(CRect(100, 0, 200, 100)));
    // The second view shows after the next paint, with no message pumped.
    window->paint();
    EXPECT_EQ(shownAt(150, 50), 0xff0000u) << "what changed shows at once";
}

TEST_F(Win32WindowTest, AHostWindowThatGoesAwayBeforeThePaintDoesNoHarm)
{
    ASSERT_NE(window, nullptr);
    HWND child = window->getWindow();
    DestroyWindow(parent);
    parent = nullptr;
    // Destroying the host destroys the child as well.
    EXPECT_FALSE(IsWindow(child));
    // The window drops its handle and reports itself not visible.
    EXPECT_EQ(window->getWindow(), nullptr);
    EXPECT_FALSE(window->isVisible());
    frame->invalid();
    // Painting with no window returns without drawing anything.
    window->paint();
    COptionMenu* menu = new COptionMenu(CRect(10, 10, 110, 28), nullptr, 0);
    menu->addEntry("First");
    frame->addView(menu);
    // With no window, no list can be shown, so no entry is chosen.
    EXPECT_EQ(window->chooseMenuEntry(menu), -1);
}

TEST_F(Win32WindowTest, ClosingFromInsideAPressWaitsForThePressToEnd)
{
    ASSERT_NE(window, nullptr);
    HWND child = window->getWindow();
    // The Closer is given the fixture's frame and closes it from inside its press; the test
    // expects the pointer null afterwards.
    frame->addView(new Closer(CRect(0, 0, 200, 100), frame));
    post(WM_LBUTTONDOWN, MK_LBUTTON, 10, 10);
    pump();
    EXPECT_EQ(frame, nullptr);
    EXPECT_FALSE(IsWindow(child)) << "the window went once the press was handled";
    // Closing the window released its GDI+ session.
    EXPECT_EQ(GdiplusSession::holds(), 0);
}

// The host closes the editor from inside what a press leads to, and handles its messages
// before it returns: those waiting for the editor's window reach neither a view of the
// closed window nor the host's window.
TEST_F(Win32WindowTest, MessagesHandledInsideTheCloseReachNeitherTheViewsNorTheHost)
{
    // The editor gets pump so it can handle messages from inside the close.
    ClosingEditor editor(pump);
    editor.open(parent);
    auto* shown = dynamic_cast<Win32Window*>(editor.getFrame()->getPlatformWindow());
    ASSERT_NE(shown, nullptr);
    HWND child = shown->getWindow();
    // The first press closes the editor. The second press and both keys are already queued for the
    // child window.
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    PostMessageW(child, WM_KEYDOWN, VK_LEFT, 1);
    PostMessageW(child, WM_KEYDOWN, VK_SPACE, 1);
    pump();
    EXPECT_EQ(editor.getFrame(), nullptr);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(editor.probe->presses.empty());
    EXPECT_TRUE(editor.probe->keys.empty());
    EXPECT_TRUE(hostKeys.empty()) << "no key went on to the host";
}

TEST_F(Win32WindowTest, TheMenuListIsChosenFromWithTheKeyboard)
{
    ASSERT_NE(window, nullptr);
    COptionMenu* menu =
        new COptionMenu(CRect(10, 10, 110, 28), nullptr, 0, nullptr, nullptr, kCheckStyle);
    for (const char* title : {"First", "-", "Third"})
        menu->addEntry(title);
    frame->addView(menu);
    // The keys wait in the queue until the list takes them.
    for (WPARAM virtualKey : {VK_DOWN, VK_DOWN, VK_RETURN})
        key(virtualKey);
    // The list reads the queued keys while it runs. Entry 1 is the separator, so the two downs end
    // on "Third" at index 2.
    EXPECT_EQ(window->chooseMenuEntry(menu), 2) << "the separator is stepped over";
    for (WPARAM virtualKey : {VK_DOWN, VK_ESCAPE})
        key(virtualKey);
    // Escape closes the list with no choice, giving -1.
    EXPECT_EQ(window->chooseMenuEntry(menu), -1);
}

TEST_F(Win32WindowTest, TheWindowClassIsTheLibrarysOwnUntilItIsGivenBack)
{
    ASSERT_NE(window, nullptr);
    wchar_t name[64] = {};
    GetClassNameW(window->getWindow(), name, 64);
    const std::wstring className = name;
    // rfind from position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(className.rfind(L"QnEditorWindow", 0), 0u);
    EXPECT_GT(className.size(), std::wstring(L"QnEditorWindow").size())
        << "with the library's address in it";
    HINSTANCE module = reinterpret_cast<HINSTANCE>(
        GetWindowLongPtrW(window->getWindow(), GWLP_HINSTANCE));
    frame->forget();
    frame = nullptr;
    WNDCLASSEXW found = {};
    found.cbSize = sizeof found;
    // Releasing the last frame leaves the class registered.
    EXPECT_TRUE(GetClassInfoExW(module, className.c_str(), &found)) << "kept while loaded";
    uninstallWindowsEditorPlatform();
    // Uninstalling the platform unregisters the class.
    EXPECT_FALSE(GetClassInfoExW(module, className.c_str(), &found));
}

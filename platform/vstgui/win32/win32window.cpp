// Win32Window: a frame shown as a child of the host's window, painted by GDI+ through a
// back buffer, taking the mouse and passing on the keys it does not use.
#include "vstgui/win32/win32window.h"

#include "vstgui/frame.h"
#include "vstgui/framepainting.h"
#include "vstgui/optionmenu.h"

#include "os/windowsapi.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// The class is known by its atom: a name kept beside it would be a static object, whose
// destruction may come before that of the static that gives the class back.
ATOM windowClass = 0;

// What MAKEINTATOM makes, for the wide functions whatever the build's character set.
LPCWSTR classAtom()
{
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(windowClass));
}

// Every library that holds this code is loaded at an address of its own.
std::wstring uniqueClassName()
{
    static const wchar_t kHex[] = L"0123456789abcdef";
    std::wstring name = L"QnEditorWindow";
    const uintptr_t address = reinterpret_cast<uintptr_t>(thisLibrary());
    for (int shift = int(sizeof address * 8) - 4; shift >= 0; shift -= 4)
        name += kHex[(address >> shift) & 15];
    return name;
}

int32_t modifiers(WPARAM keys)
{
    int32_t state = 0;
    if (keys & MK_SHIFT)
        state |= kShift;
    if (keys & MK_CONTROL)
        state |= kControl;
    if (GetKeyState(VK_MENU) < 0)
        state |= kAlt;
    return state;
}

int32_t heldButtons(WPARAM keys)
{
    int32_t state = modifiers(keys);
    if (keys & MK_LBUTTON)
        state |= kLButton;
    if (keys & MK_MBUTTON)
        state |= kMButton;
    if (keys & MK_RBUTTON)
        state |= kRButton;
    return state;
}

struct ButtonMessage
{
    UINT message;
    int32_t button;
    bool down;
};

const ButtonMessage* buttonMessage(UINT message)
{
    static const ButtonMessage kMessages[] = {
        {WM_LBUTTONDOWN, kLButton, true}, {WM_MBUTTONDOWN, kMButton, true},
        {WM_RBUTTONDOWN, kRButton, true}, {WM_LBUTTONUP, kLButton, false},
        {WM_MBUTTONUP, kMButton, false},  {WM_RBUTTONUP, kRButton, false}};
    for (const ButtonMessage& button : kMessages)
        if (button.message == message)
            return &button;
    return nullptr;
}

CPoint pointOf(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

unsigned char virtualKey(WPARAM key)
{
    struct Mapping
    {
        WPARAM key;
        unsigned char virt;
    };
    static const Mapping kKeys[] = {{VK_LEFT, VKEY_LEFT},     {VK_UP, VKEY_UP},
                                    {VK_RIGHT, VKEY_RIGHT},   {VK_DOWN, VKEY_DOWN},
                                    {VK_RETURN, VKEY_RETURN}, {VK_TAB, VKEY_TAB}};
    for (const Mapping& mapping : kKeys)
        if (mapping.key == key)
            return mapping.virt;
    return 0;
}

unsigned char vstModifiers()
{
    unsigned char keys = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        keys |= MODIFIER_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        keys |= MODIFIER_CONTROL;
    if (GetKeyState(VK_MENU) < 0)
        keys |= MODIFIER_ALTERNATE;
    return keys;
}

RECT pixelsAround(const CRect& region)
{
    return RECT{LONG(std::floor(region.left)), LONG(std::floor(region.top)),
                LONG(std::ceil(region.right)), LONG(std::ceil(region.bottom))};
}
} // namespace

bool Win32Window::registerWindowClass()
{
    if (windowClass)
        return true;
    const std::wstring name = uniqueClassName();
    WNDCLASSEXW description = {};
    description.cbSize = sizeof description;
    // No CS_DBLCLKS: a second click is a click like the first.
    description.lpfnWndProc = windowProc;
    description.hInstance = thisLibrary();
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    description.lpszClassName = name.c_str();
    windowClass = RegisterClassExW(&description);
    return windowClass != 0;
}

void Win32Window::unregisterWindowClass()
{
    if (windowClass)
        UnregisterClassW(classAtom(), thisLibrary());
    windowClass = 0;
}

Win32Window* Win32Window::open(CFrame* frame, HWND parent)
{
    if (!parent || !IsWindow(parent) || !registerWindowClass())
        return nullptr;
    std::unique_ptr<Win32Window> made(new Win32Window(frame, parent));
    return made->create() ? made.release() : nullptr;
}

Win32Window::Win32Window(CFrame* frame, HWND parent) : IPlatformWindow(frame), parent(parent)
{
}

bool Win32Window::create()
{
    if (!session.isRunning())
        return false;
    painter.reset(new GdiplusPainter(session.fonts()));
    const CRect size = frame->getViewSize();
    // Windows cannot be empty; a frame without pictures still gets one pixel.
    const int width = std::max(1, int(size.getWidth()));
    const int height = std::max(1, int(size.getHeight()));
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    backContext = CreateCompatibleDC(nullptr);
    // A new section is black, as the window is until the frame paints.
    backBitmap = CreateDIBSection(backContext, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!backContext || !backBitmap)
        return false;
    previousBitmap = SelectObject(backContext, backBitmap);
    gdiplus::GpGraphics* made = nullptr;
    gdiplus::GdipCreateFromHDC(backContext, &made);
    graphics.reset(made);
    if (!made)
        return false;
    GdiplusPainter::prepare(made);
    CreateWindowExW(0, classAtom(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width,
                    height, parent, nullptr, thisLibrary(), this);
    return window != nullptr;
}

Win32Window::~Win32Window()
{
    if (window)
    {
        // Whatever destroying it sends no longer reaches this object.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    graphics.reset();
    if (backContext && previousBitmap)
        SelectObject(backContext, previousBitmap);
    if (backBitmap)
        DeleteObject(backBitmap);
    if (backContext)
        DeleteDC(backContext);
}

bool Win32Window::isVisible() const
{
    return window && IsWindowVisible(window);
}

void Win32Window::paintBackBuffer()
{
    const CRect region = paintPending(*painter, graphics.get(), frame);
    if (region.isEmpty())
        return;
    gdiplus::GdipFlush(graphics.get(), gdiplus::FlushIntentionSync);
    const RECT changed = pixelsAround(region);
    InvalidateRect(window, &changed, FALSE);
}

void Win32Window::paint()
{
    if (!window)
        return;
    paintBackBuffer();
    // Shown before the host's idle call returns.
    UpdateWindow(window);
}

void Win32Window::onPaint()
{
    paintBackBuffer();
    PAINTSTRUCT paintInfo;
    HDC screen = BeginPaint(window, &paintInfo);
    const RECT& r = paintInfo.rcPaint;
    BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, backContext, r.left, r.top,
           SRCCOPY);
    EndPaint(window, &paintInfo);
}

void Win32Window::onButtonDown(int32_t button, WPARAM wParam, LPARAM lParam)
{
    CPoint where = pointOf(lParam);
    lastPoint = where;
    // Only a press that a view follows keeps the mouse until the release; the menus'
    // presses open a pop-up, which takes the mouse itself.
    if (frame->onMouseDown(where, button | modifiers(wParam)) == kMouseEventHandled && window)
    {
        capturedButtons |= button;
        SetCapture(window);
    }
}

void Win32Window::onButtonUp(int32_t button, WPARAM wParam, LPARAM lParam)
{
    CPoint where = pointOf(lParam);
    lastPoint = where;
    const bool wasCaptured = (capturedButtons & button) != 0;
    capturedButtons &= ~button;
    frame->onMouseUp(where, button | modifiers(wParam));
    if (wasCaptured && !capturedButtons && window && GetCapture() == window)
        ReleaseCapture();
}

void Win32Window::onMouseMove(WPARAM wParam, LPARAM lParam)
{
    CPoint where = pointOf(lParam);
    lastPoint = where;
    if (!trackingLeave)
    {
        TRACKMOUSEEVENT request = {sizeof request, TME_LEAVE, window, 0};
        trackingLeave = TrackMouseEvent(&request) != FALSE;
    }
    frame->onMouseMoved(where, heldButtons(wParam));
}

void Win32Window::onCaptureLost()
{
    if (!capturedButtons)
        return;
    capturedButtons = 0;
    // A move with no button held, not a release: a push button does not fire.
    CPoint where = lastPoint;
    frame->onMouseMoved(where, modifiers(0));
}

bool Win32Window::onWheel(bool horizontal, WPARAM wParam, LPARAM lParam)
{
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window, &at);
    const CPoint where(at.x, at.y);
    const float distance = GET_WHEEL_DELTA_WPARAM(wParam) / float(WHEEL_DELTA);
    const int32_t state = modifiers(GET_KEYSTATE_WPARAM(wParam));
    // The horizontal wheel turns to the right with positive steps, the toolkit's the other way.
    return horizontal ? frame->onWheel(where, kMouseWheelAxisX, -distance, state)
                      : frame->onWheel(where, distance, state);
}

bool Win32Window::onKey(WPARAM key)
{
    VstKeyCode code{0, virtualKey(key), vstModifiers()};
    if (!code.virt || frame->onKeyDown(code) < 0)
        return false;
    usedKey = key;
    return true;
}

LRESULT CALLBACK Win32Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        auto* created = static_cast<Win32Window*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->window = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        // The host destroyed its window, and ours with it, before closing the editor.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->window = nullptr;
        self->capturedButtons = 0;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Whatever a message leads to may close the editor (a control's change, the host's timer
    // while a menu is open): this window stays until the message is handled, and what the
    // host's own message loops hand it meanwhile no longer reaches the frame.
    if (!self->frame->isOpen())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const FrameHold hold(self->frame);
    return self->handle(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const ButtonMessage* press = buttonMessage(message))
    {
        if (press->down)
            onButtonDown(press->button, wParam, lParam);
        else
            onButtonUp(press->button, wParam, lParam);
        return 0;
    }
    switch (message)
    {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything; erasing first would flicker
    case WM_MOUSEMOVE:
        onMouseMove(wParam, lParam);
        return 0;
    case WM_MOUSELEAVE:
    {
        trackingLeave = false;
        CPoint where = lastPoint;
        frame->onMouseExited(where, modifiers(0));
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            onCaptureLost();
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // A wheel no view takes scrolls whatever the host has around the editor.
        if (onWheel(message == WM_MOUSEHWHEEL, wParam, lParam))
            return 0;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (onKey(wParam))
            return 0;
        return passToHost(hwnd, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (usedKey && wParam == usedKey)
        {
            usedKey = 0;
            return 0;
        }
        return passToHost(hwnd, message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        // The keyboard stays the host's: what no view used goes to its window, so that its
        // shortcuts work with the pointer over the editor.
        if (usedKey)
            return 0;
        return passToHost(hwnd, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::passToHost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A host that hands the keys of its window to the window with the focus would hand
    // this one back, and back again.
    if (passingKey)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    passingKey = true;
    const LRESULT result = SendMessageW(parent, message, wParam, lParam);
    passingKey = false;
    return result;
}

int32_t Win32Window::chooseMenuEntry(COptionMenu* menu)
{
    const int32_t count = menu->getNbEntries();
    if (!window || count == 0)
        return -1;
    HMENU list = CreatePopupMenu();
    if (!list)
        return -1;
    const bool checks = (menu->getStyle() & kCheckStyle) != 0;
    for (int32_t i = 0; i < count; i++)
    {
        if (menu->isSeparator(i))
        {
            AppendMenuW(list, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT checked = checks && i == menu->getCurrentIndex() ? MF_CHECKED : MF_UNCHECKED;
        AppendMenuW(list, MF_STRING | checked, UINT_PTR(i) + 1, widen(menu->getEntry(i)).c_str());
    }
    const CRect box = menu->getViewSize();
    POINT under = {LONG(box.left), LONG(box.bottom)};
    ClientToScreen(window, &under);
    // Identifiers count from 1: 0 is the answer when nothing was chosen.
    const int chosen = TrackPopupMenu(list, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD |
                                                TPM_NONOTIFY | TPM_LEFTBUTTON,
                                      under.x, under.y, 0, window, nullptr);
    DestroyMenu(list);
    return chosen - 1;
}

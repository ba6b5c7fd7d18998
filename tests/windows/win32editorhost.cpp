// Win32EditorHost: a Windows host's part for a plug-in's editor: a top-level window that the
// editor opens in, idle calls between message pumps, input posted to the editor's window as
// the system would, and what the window shows read back.
#include "win32editorhost.h"

namespace
{
const wchar_t kClassName[] = L"QnTestHostWindow";

// Every host registers the same class name with the same procedure, so a later registration
// failing leaves an equivalent class in place. The class paints the background with the stock grey
// brush.
void registerHostClass(WNDPROC procedure)
{
    WNDCLASSEXW description = {};
    description.cbSize = sizeof description;
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    description.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    description.lpszClassName = kClassName;
    // A second registration fails harmlessly.
    RegisterClassExW(&description);
}
} // namespace

Win32EditorHost::Win32EditorHost()
{
    registerHostClass(windowProc);
}

Win32EditorHost::~Win32EditorHost()
{
    close();
}

// Requires the editor flag and a rectangle from effEditGetRect. AdjustWindowRectEx turns the
// editor's size into an outer window size, so the client area is exactly the editor's size.
// Passing this as the creation parameter is how windowProc finds the object.
bool Win32EditorHost::open(PluginHost& pluginHost, std::string& error)
{
    ERect* rect = nullptr;
    if (!(pluginHost.effect()->flags & effFlagsHasEditor) ||
        !pluginHost.dispatch(effEditGetRect, 0, 0, &rect) || !rect)
    {
        error = "the plug-in reports no editor";
        return false;
    }
    clientWidth = rect->right - rect->left;
    clientHeight = rect->bottom - rect->top;
    const DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    RECT outer = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    hostWindow = CreateWindowExW(0, kClassName, L"editor", style, 0, 0, outer.right - outer.left,
                                 outer.bottom - outer.top, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
    if (!hostWindow)
    {
        error = "no window: " + std::to_string(GetLastError());
        return false;
    }
    // Never activated: wine spends seconds handing the activation on when an active window
    // goes on a display without a window manager.
    ShowWindow(hostWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(hostWindow);
    // host is set only once the window exists, so a failed open never sends effEditClose later.
    host = &pluginHost;
    openEditor();
    return true;
}

void Win32EditorHost::openEditor()
{
    if (host && hostWindow)
        host->dispatch(effEditOpen, 0, 0, hostWindow);
    pump();
}

void Win32EditorHost::closeEditor()
{
    if (host)
        host->dispatch(effEditClose);
    pump();
}

// Handles every message waiting for any window of this thread without blocking, and returns once
// the queue is empty. Messages posted after that wait for the next pump.
void Win32EditorHost::pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32EditorHost::idle(int calls)
{
    // Each round pumps and then sends effEditIdle. The final pump handles what the last idle call
    // posted or invalidated. With calls of 0, it only pumps.
    for (int i = 0; i < calls; i++)
    {
        pump();
        if (host)
            host->dispatch(effEditIdle);
    }
    pump();
}

// effEditClose goes out while the parent window still exists. Clearing host stops later
// dispatches, so calling close a second time, as the destructor does, sends nothing and destroys
// nothing.
void Win32EditorHost::close()
{
    closeEditor();
    host = nullptr;
    destroyWindow();
}

void Win32EditorHost::destroyWindow()
{
    // DestroyWindow sends WM_DESTROY before destroying the child windows, so onDestroy still finds
    // the editor's window.
    if (hostWindow)
        DestroyWindow(hostWindow);
    hostWindow = nullptr;
    pump();
}

HWND Win32EditorHost::editorWindow() const
{
    // Returns the first child window, or null when the editor made none.
    return hostWindow ? GetWindow(hostWindow, GW_CHILD) : nullptr;
}

Picture Win32EditorHost::capture() const
{
    Picture picture;
    if (!hostWindow)
        return picture;
    RECT client;
    GetClientRect(hostWindow, &client);
    picture.width = client.right;
    picture.height = client.bottom;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    // A negative height gives a top-down DIB, so the first row in memory is the top row, as in
    // Picture.
    format.bmiHeader.biHeight = -picture.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(hostWindow);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, 0, 0, SRCCOPY);
    // Flushes GDI's batched drawing so the blit has finished before the bits are read.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);
    picture.pixels.assign(pixels, pixels + size_t(picture.width) * picture.height);
    for (uint32_t& pixel : picture.pixels)
        pixel &= 0xffffff;
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(hostWindow, screen);
    return picture;
}

void Win32EditorHost::post(UINT message, WPARAM keys, int x, int y)
{
    PostMessageW(editorWindow(), message, keys, MAKELPARAM(x, y));
}

void Win32EditorHost::click(int x, int y)
{
    post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    post(WM_LBUTTONUP, 0, x, y);
}

// Uses integer steps: a drag from x 0 to 25 moves through 2, 5, 7, ... and reaches 25 exactly at
// step 10, the same point as the release.
void Win32EditorHost::drag(int x0, int y0, int x1, int y1)
{
    post(WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; i++)
        post(WM_MOUSEMOVE, MK_LBUTTON, x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    post(WM_LBUTTONUP, 0, x1, y1);
}

// Each step adds WHEEL_DELTA to the high word of wParam, and negative steps give a negative delta.
void Win32EditorHost::wheel(int x, int y, int steps)
{
    // The wheel's position is on the screen.
    POINT at = {x, y};
    ClientToScreen(editorWindow(), &at);
    post(WM_MOUSEWHEEL, MAKEWPARAM(0, steps * WHEEL_DELTA), at.x, at.y);
}

void Win32EditorHost::key(WPARAM virtualKey)
{
    // An lParam of 1 is a repeat count of one. The key-up also sets bit 30 (key was down) and bit
    // 31 (being released), as the system's own key-up messages do.
    PostMessageW(editorWindow(), WM_KEYDOWN, virtualKey, 1);
    PostMessageW(editorWindow(), WM_KEYUP, virtualKey, 1 | (3u << 30));
}

LRESULT CALLBACK Win32EditorHost::windowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    // WM_NCCREATE carries the CREATESTRUCT whose creation parameter is this. Messages that arrive
    // before it find no user data, so self is null for them and they go only to DefWindowProcW.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Win32EditorHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_DESTROY && self->onDestroy)
        self->onDestroy();
    return DefWindowProcW(window, message, wParam, lParam);
}

// Win32Window: a frame shown as a child of the host's window, painted by GDI+ through a
// back buffer, taking the mouse and passing on the keys it does not use.
#pragma once

#include "vstgui/platformwindow.h"
#include "vstgui/win32/gdiplusapi.h"
#include "vstgui/win32/gdipluspainter.h"
#include "vstgui/win32/gdiplussession.h"

#include <memory>

class Win32Window : public IPlatformWindow
{
public:
    // Null when parent is no window or nothing can be drawn.
    static Win32Window* open(CFrame* frame, HWND parent);
    ~Win32Window() override;

    bool isVisible() const override;
    // Paints the pending region into the back buffer and shows it before returning.
    void paint() override;
    // The menu's entries in a pop-up menu under it; the one chosen, or -1.
    int32_t chooseMenuEntry(COptionMenu* menu) override;

    // Null once the host has destroyed its window, and ours with it.
    HWND getWindow() const { return window; }

    // The window class is registered by the first window and stays until the library
    // unloads; its name is unique to the library, so that two plug-ins never share it.
    static void unregisterWindowClass();

private:
    Win32Window(CFrame* frame, HWND parent);
    static bool registerWindowClass();
    // The back buffer and the child window of the frame's size; false when either fails.
    bool create();
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Paints what the frame has pending into the back buffer and marks it for the screen.
    void paintBackBuffer();
    void onPaint();
    void onButtonDown(int32_t button, WPARAM wParam, LPARAM lParam);
    void onButtonUp(int32_t button, WPARAM wParam, LPARAM lParam);
    void onMouseMove(WPARAM wParam, LPARAM lParam);
    bool onWheel(bool horizontal, WPARAM wParam, LPARAM lParam);
    // False when no view used the key, which then goes to the host's window.
    bool onKey(WPARAM key);
    LRESULT passToHost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The mouse went elsewhere while a view followed a drag: the drag ends where it was, as
    // one whose release the window never saw.
    void onCaptureLost();

    // First, so that GDI+ outlives every object drawn with it.
    GdiplusSession session;
    std::unique_ptr<GdiplusPainter> painter;
    HWND parent;
    HWND window = nullptr;
    HDC backContext = nullptr;
    HBITMAP backBitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    gdiplus::GraphicsPtr graphics;
    // What the mouse does: buttons held since a press a view followed, and where it was.
    int32_t capturedButtons = 0;
    CPoint lastPoint;
    bool trackingLeave = false;
    // A key a view used: its characters and its release stay here too.
    WPARAM usedKey = 0;
    bool passingKey = false;
};

// GdiplusSession: GDI+ kept running while any editor window of this library needs it.
#pragma once

#include "vstgui/win32/gdiplusfontmetrics.h"

// The first hold starts GDI+ and installs its font metrics for the toolkit's text; the last
// release uninstalls them and shuts GDI+ down. Windows are opened and closed from the
// host's calls, never from DllMain, where starting GDI+ is not allowed.
class GdiplusSession
{
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    // False when GDI+ could not start: nothing can be drawn.
    bool isRunning() const { return holding; }
    // The fonts of the running session.
    GdiplusFontMetrics& fonts() const;

    // How many holds there are, for tests.
    static int32_t holds();

private:
    bool holding;
};

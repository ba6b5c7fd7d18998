// GdiplusSession: GDI+ kept running while any editor window of this library needs it.
#include "vstgui/win32/gdiplussession.h"

namespace
{
int32_t holdCount = 0;
ULONG_PTR token = 0;
GdiplusFontMetrics* metrics = nullptr;

bool start()
{
    gdiplus::GdiplusStartupInput input;
    if (gdiplus::GdiplusStartup(&token, &input, nullptr) != gdiplus::Ok)
        return false;
    metrics = new GdiplusFontMetrics();
    setFontMetrics(metrics);
    return true;
}

void stop()
{
    // The fonts are GDI+ objects: they go before GDI+ does.
    setFontMetrics(nullptr);
    delete metrics;
    metrics = nullptr;
    gdiplus::GdiplusShutdown(token);
    token = 0;
}
} // namespace

GdiplusSession::GdiplusSession() : holding(holdCount > 0 || start())
{
    if (holding)
        holdCount++;
}

GdiplusSession::~GdiplusSession()
{
    if (holding && --holdCount == 0)
        stop();
}

GdiplusFontMetrics& GdiplusSession::fonts() const
{
    return *metrics;
}

int32_t GdiplusSession::holds()
{
    return holdCount;
}

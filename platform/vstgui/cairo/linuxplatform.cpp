// The Linux editor platform: text measured with cairo's fonts, frames shown in the host's
// X11 window or painted into a host's offscreen canvas.
#include "vstgui/cairo/linuxplatform.h"

#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/cairo/offscreenwindow.h"
#include "vstgui/cairo/x11window.h"

#include <dlfcn.h>

#include <cstdint>

namespace
{
// A plain pointer, not a smart one: the platform is uninstalled from a static destructor in
// another source file, and the order of static destruction across files is unspecified.
CairoFontMetrics* metrics = nullptr;

IPlatformWindow* openWindow(void* parent, bool offscreen, CFrame* frame)
{
    if (offscreen)
        return OffscreenWindow::open(frame, static_cast<OffscreenCanvas*>(parent));
    // A Linux host passes its X11 window id as the pointer.
    return X11Window::open(frame, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)));
}
// cairo's pixel library allocates at load and frees nothing when unloaded, so a host that
// loads and unloads plug-ins would lose memory each time: once loaded, cairo stays.
void keepCairoLoaded()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&cairo_create), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
} // namespace

void installLinuxEditorPlatform()
{
    keepCairoLoaded();
    if (!metrics)
        metrics = new CairoFontMetrics();
    setFontMetrics(metrics);
    setPlatformWindowFactory(openWindow);
}

void uninstallLinuxEditorPlatform()
{
    setPlatformWindowFactory(nullptr);
    setFontMetrics(nullptr);
    delete metrics;
    metrics = nullptr;
}

// Puts the Linux editor platform in place when a plug-in library is loaded.
#include "vstgui/cairo/linuxplatform.h"

namespace
{
struct LinuxEditorPlatform
{
    LinuxEditorPlatform() { installLinuxEditorPlatform(); }
    ~LinuxEditorPlatform() { uninstallLinuxEditorPlatform(); }
} platform;
} // namespace

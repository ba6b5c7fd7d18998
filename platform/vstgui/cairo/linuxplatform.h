// The Linux editor platform: text measured with cairo's fonts, frames shown in the host's
// X11 window or painted into a host's offscreen canvas.
#pragma once

void installLinuxEditorPlatform();
void uninstallLinuxEditorPlatform();

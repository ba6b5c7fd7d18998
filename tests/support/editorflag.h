// The editor flag a plug-in library reports on this system: Linux hosts are shown the
// editors, while the Windows libraries run them headless and report none yet.
#pragma once

#include "aeffect.h"

#if defined(_WIN32)
constexpr VstInt32 kLibraryEditorFlag = 0;
#else
constexpr VstInt32 kLibraryEditorFlag = effFlagsHasEditor;
#endif

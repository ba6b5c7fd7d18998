// This build shows editors in the host's X11 window.
#include "vstgui/platformwindow.h"

bool canShowEditorWindows()
{
    return true;
}

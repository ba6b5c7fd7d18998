// This build has no window platform yet: its editors run headless and hosts are told there
// is no editor.
#include "vstgui/platformwindow.h"

bool canShowEditorWindows()
{
    return false;
}

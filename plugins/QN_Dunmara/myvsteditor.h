// CMyVSTEditor of QN_Dunmara: the XY microphone tool's window.
#pragma once

#include "plugineditor.h"

namespace Dunmara
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);
};
} // namespace Dunmara

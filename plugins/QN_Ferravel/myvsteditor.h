// CMyVSTEditor of QN_Ferravel: the stereo placement window.
#pragma once

#include "plugineditor.h"

namespace Ferravel
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);
};
} // namespace Ferravel

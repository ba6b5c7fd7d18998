// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#pragma once

#include "plugineditor.h"

namespace Orvalis
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);
};
} // namespace Orvalis

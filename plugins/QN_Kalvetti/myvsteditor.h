// CMyVSTEditor of QN_Kalvetti: the compressor's window.
#pragma once

#include "plugineditor.h"

namespace Kalvetti
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);
};
} // namespace Kalvetti

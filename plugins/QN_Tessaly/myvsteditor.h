// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#pragma once

#include "plugineditor.h"

namespace Tessaly
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    // Only the version, without the name.
    void getVersion(char* text) override;
};
} // namespace Tessaly

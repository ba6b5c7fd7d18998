// CMyVSTEditor of QN_Brennow: the hum remover's window.
#pragma once

#include "plugineditor.h"

namespace Brennow
{
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    // The hum remover reads the values through the SDK's getParameter.
    float getOpeningValue(VstInt32 index) override;
};
} // namespace Brennow

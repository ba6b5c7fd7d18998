// CMyVSTEditor of QN_Ferravel: the stereo placement window.
#pragma once

#include "ferravelplot.h"
#include "plugineditor.h"

namespace Ferravel
{
// One plot holds both sources: the plug-in's every parameter is a marker's position,
// switch or size.
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    void addControls(CFrame* frame) override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;

    // Null while the window is closed.
    CFerravelPlot* placementPlot = nullptr;
};
} // namespace Ferravel

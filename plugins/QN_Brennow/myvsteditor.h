// CMyVSTEditor of QN_Brennow: the hum remover's window with its five knobs, the "Odd only"
// switch and the response view.
#pragma once

#include "brennowview.h"
#include "myvstplugin.h"

#include "myanimknob.h"
#include "plugineditor.h"

#include "vstgui/buttons.h"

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
    void loadPictures() override;
    void addControls(CFrame* frame) override;
    void releasePictures() override;
    void clearControls() override;
    // The parameter's control and the response view follow the value; the view gets the
    // setting the processor runs.
    void applyParameter(VstInt32 index, float value) override;

private:

    CBitmap* knobImage = nullptr;
    CBitmap* switchImage = nullptr;
    // By parameter index; the "Odd only" switch has no knob.
    CMyAnimKnob* knobs[kNumParams] = {};
    COnOffButton* oddOnlySwitch = nullptr;
    CBrennowView* responseView = nullptr;
};
} // namespace Brennow

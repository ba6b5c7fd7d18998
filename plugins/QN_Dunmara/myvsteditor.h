// CMyVSTEditor of QN_Dunmara: the XY microphone tool's window.
#pragma once

#include "dunmaraview.h"
#include "myanimknob.h"
#include "myvstplugin.h"
#include "plugineditor.h"

#include "vstgui/buttons.h"

namespace Dunmara
{
// Two angle knobs, the "Solo" and "Link" switches and the polar view of both microphones.
// Every change reaches the window through the plug-in's push, a linked one once per moved
// angle, so the view highlights the microphone the plug-in told of last.
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

    // With Link on, an edit of one angle is an edit of the other too, so that a host in touch
    // mode records the mirrored angle over the same gesture; it ends with the edit that began
    // it, even when Link went off meanwhile. Each is an edit of the window's own, which its
    // close ends.
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;

protected:
    void loadPictures() override;
    void addControls(CFrame* newFrame) override;
    void releasePictures() override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;

private:
    void showAngle(VstInt32 index, float value);
    CMyVSTPlugin* dunmara() const;

    CBitmap* knobImage = nullptr;
    CBitmap* switchImage = nullptr;
    // Indexed by parameter: the knobs of the two angles, the switches of "Solo" and "Link".
    CMyAnimKnob* angleKnobs[2] = {};
    COnOffButton* switches[2] = {};
    CDunmaraView* polarView = nullptr;
    // How many edits of each angle hold the other angle's edit open.
    int32_t linkedEdits[2] = {0, 0};
};
} // namespace Dunmara

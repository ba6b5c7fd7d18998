// QN_TestEditor: a pass-through plug-in whose editor holds one switch, one knob, one menu and
// a view that draws every primitive, to try editor windows and painters on real controls.
#pragma once

#include "plugineditor.h"
#include "vstplugin.h"

#include "vstgui/vstgui.h"

class CMyAnimKnob;
class CMyOnOffButton;
class CMyOptionMenu;

namespace TestEditor
{
enum Parameter
{
    kSwitch,
    kKnob,
    kMenu,
    kNumParams
};

class CMyVSTPlugin : public CVSTPlugin
{
public:
    explicit CMyVSTPlugin(audioMasterCallback audioMaster);
    ~CMyVSTPlugin() override;

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
};

// On the hum remover's background: the knob in its first slot, the switch under its fourth,
// the menu over its second slot and the sampler over its display.
class CMyVSTEditor : public CPluginEditor
{
public:
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    void loadPictures() override;
    void addControls(CFrame* frame) override;
    void releasePictures() override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;

private:
    CBitmap* knobImage = nullptr;
    CBitmap* switchImage = nullptr;
    CMyOnOffButton* switchButton = nullptr;
    CMyAnimKnob* knob = nullptr;
    CMyOptionMenu* menu = nullptr;
};
} // namespace TestEditor

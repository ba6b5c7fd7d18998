// QN_TestEditor: a pass-through plug-in whose editor holds one switch, one knob, one menu and
// a view that draws every primitive, to try editor windows and painters on real controls.
#include "testeditor.h"

#include "drawingsampler.h"
#include "myanimknob.h"
#include "myonoffbutton.h"
#include "myoptionmenu.h"
#include "parametertable.h"

#include <cstdio>
#include <cstring>

namespace TestEditor
{
namespace
{
// The rows are in Parameter enum order, because they are indexed by kSwitch, kKnob and kMenu.
constexpr ParameterInfo kParameters[kNumParams] = {
    {"Switch", "", 0.f, 1.f, 0.f, "%1.0f"},
    {"Knob", "", 0.f, 1.f, 0.5f, "%1.2f"},
    {"Menu", "", 0.f, 3.f, 1.f, "%1.0f"},
};

// These four entries are added to the menu in this order by addControls.
const char* const kMenuEntries[] = {"Off", "Low", "Mid", "High"};

// Rectangles are left, top, right, bottom in frame coordinates. The knob is 80×80 (104 − 24 by 238
// − 158) and the switch is 20×20.
const CRect kSamplerRect(18, 14, 430, 120);
const CRect kKnobRect(24, 158, 104, 238);
const CRect kSwitchRect(277, 240, 297, 260);
const CRect kMenuRect(116, 215, 172, 233);
} // namespace

CMyVSTPlugin::CMyVSTPlugin(audioMasterCallback audioMaster)
    : CVSTPlugin(audioMaster, 2, 2, 1, kNumParams)
{
    // The four-character unique ID and the name are set before init, together with the parameter
    // table.
    config->setIdentity(vstFourCC('Q', 'N', 'T', 'E'), "QN_TestEditor");
    setParameterTable(*config, kParameters, kNumParams);
    init();
    // The editor is created only after init, once the parameter table is in place.
    new CMyVSTEditor(this);
}

CMyVSTPlugin::~CMyVSTPlugin() = default;

void CMyVSTPlugin::processReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    // Each of the two channels is copied unless the host processes in place. memmove tolerates
    // buffers that overlap.
    for (int channel = 0; channel < 2; channel++)
        if (inputs[channel] != outputs[channel])
            std::memmove(outputs[channel], inputs[channel], sizeof(float) * size_t(frames));
}

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect) : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

void CMyVSTEditor::loadPictures()
{
    knobImage = loadPicture("knob.png");
    switchImage = loadPicture("switch.png");
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    // infoImage is not declared or loaded in this class. A null value is accepted by the sampler.
    frame->addView(new CDrawingSampler(kSamplerRect, infoImage));
    knob = new CMyAnimKnob(kKnobRect, this, kKnob, knobImage, kSmallKnobTextRect, CPoint(0, 0));
    frame->addView(knob);
    switchButton = new CMyOnOffButton(kSwitchRect, this, kSwitch, switchImage, CRect(),
                                      CPoint(0, 0));
    frame->addView(switchButton);
    // No bitmaps are given to the menu.
    menu = new CMyOptionMenu(kMenuRect, this, kMenu, nullptr, nullptr, kCheckStyle);
    for (const char* entry : kMenuEntries)
        menu->addEntry(entry);
    menu->setMenuFrameVisible(true);
    frame->addView(menu);
}

void CMyVSTEditor::releasePictures()
{
    releasePicture(knobImage);
    releasePicture(switchImage);
}

void CMyVSTEditor::clearControls()
{
    // After this, applyParameter must not run until addControls has set the controls again,
    // because it uses them without null checks.
    switchButton = nullptr;
    knob = nullptr;
    menu = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    switch (index)
    {
    case kSwitch:
        switchButton->setValueNormalized(value);
        break;
    case kKnob:
    {
        // The knob's text shows the value with two decimals, like the table's format: 0.5 shows as
        // "0.50".
        knob->setValueNormalized(value);
        char text[16];
        std::snprintf(text, sizeof text, "%1.2f", value);
        knob->setValueText(text);
        break;
    }
    case kMenu:
        menu->setValueNormalized(value);
        break;
    default:
        break;
    }
}
} // namespace TestEditor

// The library's factory: each call makes a new plug-in instance.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster)
{
    return new TestEditor::CMyVSTPlugin(audioMaster);
}

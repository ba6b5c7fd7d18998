// CMyVSTEditor of QN_Dunmara: the XY microphone tool's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

#include "normalised.h"

namespace Dunmara
{
namespace
{
struct Place
{
    VstInt32 index;
    CRect size;
};

const Place kAngleKnobs[] = {
    {kMic1Angle, CRect(269, 36, 349, 116)},
    {kMic2Angle, CRect(269, 180, 349, 260)},
};
// "Link" covers the bottom row of pixels of "Solo".
const Place kSwitches[] = {
    {kSolo, CRect(282, 120, 302, 140)},
    {kLink, CRect(282, 139, 302, 159)},
};
const CRect kPolarView(48, 45, 228, 225);

// "knob.png" holds this many frames of 80 x 80, top to bottom; the value text runs across
// the lower part of each, under the drawn knob.
constexpr int32_t kKnobFrames = 65;
const CRect kKnobText(0, 63, 80, 72);

// The polar view's level range and rings, as the background's legend marks them.
constexpr float kLowestDb = -24.f;
constexpr float kHighestDb = 0.f;
constexpr float kRingStep = 6.f;
constexpr int32_t kNumMics = 2;

// A normalised angle in radians, -pi/2 to +pi/2.
float angleOf(float normalised)
{
    return normalised * 3.1415927f - 1.5707964f;
}
} // namespace

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

void CMyVSTEditor::loadPictures()
{
    knobImage = loadPicture("knob.png");
    switchImage = loadPicture("switch.png");
}

void CMyVSTEditor::addControls(CFrame* newFrame)
{
    for (const Place& knob : kAngleKnobs)
        addAngleKnob(newFrame, knob.index, knob.size);
    for (const Place& button : kSwitches)
        addSwitch(newFrame, button.index, button.size);
    polarView = new CDunmaraView(kPolarView, kNumMics, nullptr, -1, nullptr);
    polarView->setYRange(kLowestDb, kHighestDb);
    polarView->setYGridStep(kRingStep);
    newFrame->addView(polarView);
}

void CMyVSTEditor::addAngleKnob(CFrame* newFrame, VstInt32 index, const CRect& size)
{
    CMyAnimKnob* knob = new CMyAnimKnob(size, this, index, kKnobFrames,
                                        knobImage->getHeight() / kKnobFrames, knobImage,
                                        kKnobText, CPoint(0, 0));
    // A reset click returns the knob to its parameter's own default.
    knob->setDefaultValue(plugin()->getParameterDefault(index));
    angleKnobs[index - kMic1Angle] = knob;
    newFrame->addView(knob);
}

void CMyVSTEditor::addSwitch(CFrame* newFrame, VstInt32 index, const CRect& size)
{
    COnOffButton* button = new COnOffButton(size, this, index, switchImage, 0);
    switches[index - kSolo] = button;
    newFrame->addView(button);
}

void CMyVSTEditor::releasePictures()
{
    releasePicture(knobImage);
    releasePicture(switchImage);
}

void CMyVSTEditor::clearControls()
{
    angleKnobs[0] = angleKnobs[1] = nullptr;
    switches[0] = switches[1] = nullptr;
    polarView = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    // Switches are on above one half, as the plug-in acts on them.
    const bool on = value > 0.5f;
    switch (index)
    {
    case kMic1Angle:
    case kMic2Angle:
        showAngle(index, limitNormalised(value));
        break;
    case kSolo:
        showSwitch(kSolo, on);
        // Solo puts microphone 1 on both outputs; switching it off leaves the highlight.
        if (on)
            polarView->setSelectedMic(0);
        break;
    case kLink:
        showSwitch(kLink, on);
        break;
    default:
        break;
    }
}

// The knob shows the plug-in's own text of the angle; the view marks itself for redrawing.
void CMyVSTEditor::showAngle(VstInt32 index, float value)
{
    char text[kVstMaxParamStrLen + 1] = {};
    plugin()->getParameterDisplayWithLabel(index, text);
    CMyAnimKnob* knob = angleKnobs[index - kMic1Angle];
    knob->setValueText(text);
    knob->setValue(value);
    polarView->setMicAngle(angleOf(value), static_cast<int8_t>(index - kMic1Angle));
}

void CMyVSTEditor::showSwitch(VstInt32 index, bool on)
{
    switches[index - kSolo]->setValue(on ? 1.f : 0.f);
}
} // namespace Dunmara

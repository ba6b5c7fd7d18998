// CMyVSTEditor of QN_Dunmara: the XY microphone tool's window.
#include "myvsteditor.h"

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

// The polar view's level range and rings, as the background's legend marks them.
constexpr float kLowestDb = -24.f;
constexpr float kHighestDb = 0.f;
constexpr float kRingStep = 6.f;
constexpr int32_t kNumMics = 2;
} // namespace

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

CMyVSTPlugin* CMyVSTEditor::dunmara() const
{
    return static_cast<CMyVSTPlugin*>(effect);
}

void CMyVSTEditor::beginEdit(int32_t index)
{
    CPluginEditor::beginEdit(index);
    if (!isMicAngle(index) || !dunmara()->isLinked())
        return;
    linkedEdits[index]++;
    CPluginEditor::beginEdit(otherMic(index));
}

void CMyVSTEditor::endEdit(int32_t index)
{
    CPluginEditor::endEdit(index);
    if (!isMicAngle(index) || linkedEdits[index] == 0)
        return;
    linkedEdits[index]--;
    CPluginEditor::endEdit(otherMic(index));
}

void CMyVSTEditor::loadPictures()
{
    knobImage = loadPicture("knob.png");
    switchImage = loadPicture("switch.png");
}

void CMyVSTEditor::addControls(CFrame* newFrame)
{
    for (const Place& knob : kAngleKnobs)
        angleKnobs[knob.index - kMic1Angle] =
            addParameterKnob(newFrame, knob.size, knob.index, knobImage, kSmallKnobFrames,
                             kSmallKnobTextRect);
    for (const Place& button : kSwitches)
        switches[button.index - kSolo] =
            addParameterSwitch(newFrame, button.size, button.index, switchImage);
    polarView = new CDunmaraView(kPolarView, kNumMics, nullptr, -1, nullptr);
    polarView->setYRange(kLowestDb, kHighestDb);
    polarView->setYGridStep(kRingStep);
    newFrame->addView(polarView);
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
    switch (index)
    {
    case kMic1Angle:
    case kMic2Angle:
        showAngle(index, value);
        break;
    case kSolo:
        showSwitch(switches[0], value);
        // Solo puts microphone 1 on both outputs; switching it off leaves the highlight.
        if (value > 0.5f)
            polarView->setSelectedMic(0);
        break;
    case kLink:
        showSwitch(switches[1], value);
        break;
    default:
        break;
    }
}

// The knob shows the plug-in's own text of the angle; the view marks itself for redrawing.
void CMyVSTEditor::showAngle(VstInt32 index, float value)
{
    showKnob(angleKnobs[index - kMic1Angle], index, value);
    polarView->setMicAngle(micAngleRadians(plugin()->limitedValue(index, value)),
                           static_cast<int8_t>(index - kMic1Angle));
}
} // namespace Dunmara

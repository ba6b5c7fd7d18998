// CMyVSTEditor of QN_Brennow: the hum remover's window with its five knobs, the "Odd only"
// switch and the response view.
#include "myvsteditor.h"

#include "vstgui/bitmap.h"

namespace Brennow
{
namespace
{
// The parameters' controls, in the order they join the window. The knob of "DC freq" gives
// the low frequencies more of its travel; the switch has no taper.
struct ControlPlace
{
    Parameter parameter;
    CRect rect;
    float taper;
};
const ControlPlace kControls[] = {
    {kDCFreq, CRect(24, 158, 104, 238), 0.5f},
    {kHumFreq, CRect(104, 158, 184, 238), 1.f},
    {kHumGain, CRect(184, 158, 264, 238), 1.f},
    {kHarmonics, CRect(264, 158, 344, 238), 1.f},
    {kOddOnly, CRect(277, 240, 297, 260), 1.f},
    {kFilterQ, CRect(344, 158, 424, 238), 1.f},
};
const CRect kResponseRect(18, 15, 430, 120);
constexpr int32_t kCurvePoints = 200;
} // namespace

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

float CMyVSTEditor::getOpeningValue(VstInt32 index)
{
    return effect->getParameter(index);
}

void CMyVSTEditor::loadPictures()
{
    knobImage = loadPicture("knob.png");
    switchImage = loadPicture("switch.png");
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    for (const ControlPlace& place : kControls)
    {
        if (place.parameter == kOddOnly)
        {
            oddOnlySwitch = addParameterSwitch(frame, place.rect, place.parameter, switchImage);
            continue;
        }
        CMyAnimKnob* knob = addParameterKnob(frame, place.rect, place.parameter, knobImage,
                                             kSmallKnobFrames, kSmallKnobTextRect);
        knob->setTaper(place.taper);
        knobs[place.parameter] = knob;
    }
    responseView = new CBrennowView(kResponseRect, kCurvePoints, nullptr, -1, nullptr);
    frame->addView(responseView);
}

void CMyVSTEditor::releasePictures()
{
    releasePicture(knobImage);
    releasePicture(switchImage);
}

void CMyVSTEditor::clearControls()
{
    for (CMyAnimKnob*& knob : knobs)
        knob = nullptr;
    oddOnlySwitch = nullptr;
    responseView = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    showKnob(knobs[index], index, value);
    if (index == kOddOnly)
        showSwitch(oddOnlySwitch, value);
    applySetting(*responseView, index, plugin()->limitedValue(index, value));
}
} // namespace Brennow

// CMyVSTEditor of QN_Kalvetti: the compressor's window.
#include "myvsteditor.h"

#include "fastexp.h"
#include "myvstplugin.h"

#include "normalised.h"

#include "vstgui/bitmap.h"

#include <cmath>

namespace Kalvetti
{
namespace
{
// The knob's film strip: 81 frames stacked in one picture.
constexpr int32_t kKnobFrames = 81;
const CPoint kKnobOrigin(159, 35);
// Where the knob's value text sits, relative to the knob.
const CRect kKnobTextRect(0, 50, 130, 80);
const CColor kKnobTextColor(194, 250, 5, 200);

// Both meters are 39 x 135 pixels, in the wells of the background picture.
const CRect kInputMeterRect(58, 42, 97, 177);
constexpr float kInputMeterMin = -40.f;
constexpr float kInputMeterMax = 0.f;
const CRect kGainMeterRect(352, 42, 391, 177);
constexpr float kGainMeterMin = -20.f;
constexpr float kGainMeterMax = 20.f;
// Shifting the scale by the whole "Outgain" range keeps it running from the output gain to
// 40 dB above it, so a drag over the meter's height moves the output gain by 40 dB.
constexpr float kGainScaleShift = 40.f;
constexpr float kGainGridStep = 10.f;

const CRect kModeMenuRect(158, 166, 290, 183);
// The names the host's "Mode" values 0 to 3 stand for.
const char* const kModeNames[] = {"Vintage punchy ", "Modern punchy  ", "Smooth rider   ",
                                  "Pump and breath"};

// A level meter given this shows an empty bar: "no value".
constexpr float kNoLevelDb = -160.f;
// The gain meter reaches down to this many dB below 0.
constexpr int kGainFloorDb = 60;

// What the meters are given: the side-chain power and the applied gain in dB. A level that
// is not a positive number (silence, NaN, infinity) gives the meter's floor: an empty bar,
// never a full one. A denormal power lies far below the floor (about -400 dB), where the
// meter puts it.
float inputLevelDb(float power)
{
    if (!(power > 0.f) || !std::isfinite(power))
        return kNoLevelDb;
    return 10.f * std::log10(power);
}

// Every gain at or below 0.001 shows -60 dB, and so do NaN and infinity.
float gainDb(float gain)
{
    if (std::isinf(gain))
        gain = 0.f;
    return flooredAmplitudeDb<kGainFloorDb>(gain);
}
} // namespace

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

CMyVSTPlugin* CMyVSTEditor::compressor() const
{
    return static_cast<CMyVSTPlugin*>(plugin());
}

void CMyVSTEditor::loadPictures()
{
    knobImage = loadPicture("knob_large.png");
}

void CMyVSTEditor::releasePictures()
{
    releasePicture(knobImage);
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    addAmountKnob(frame);
    addMeters(frame);
    addModeMenu(frame);
}

void CMyVSTEditor::addAmountKnob(CFrame* frame)
{
    const CRect size(kKnobOrigin,
                     CPoint(knobImage->getWidth(), knobImage->getHeight() / kKnobFrames));
    amountKnob = addParameterKnob(frame, size, kAmount, knobImage, kKnobFrames, kKnobTextRect);
    amountKnob->setTextFont(kNormalFontVeryBig);
    amountKnob->setTextColor(kKnobTextColor);
}

void CMyVSTEditor::addMeters(CFrame* frame)
{
    // Peak hold also lets the mouse in: a click resets the peak, and only so does the gain
    // meter receive its drags and the wheel.
    inputMeter = new CVUMeter(kInputMeterRect, kInputMeterMin, kInputMeterMax, nullptr, 1);
    inputMeter->setPeakHold(true);
    frame->addView(inputMeter);

    gainDragMeter = new CVUDragMeter(kGainMeterRect, kGainMeterMin, kGainMeterMax, this,
                                     kOutGain, nullptr, 1);
    gainDragMeter->setYGridStep(kGainGridStep);
    gainDragMeter->setScaleShift(kGainScaleShift);
    gainDragMeter->setPeakHold(true);
    gainDragMeter->setInverted(false);
    gainDragMeter->setDefaultValue(compressor()->getParameterDefault(kOutGain));
    frame->addView(gainDragMeter);
}

void CMyVSTEditor::addModeMenu(CFrame* frame)
{
    modeMenu = new CMyOptionMenu(kModeMenuRect, this, kMode, nullptr, nullptr, kCheckStyle);
    for (int32_t i = 0; i < int32_t(sizeof(kModeNames) / sizeof(kModeNames[0])); i++)
        modeMenu->addEntry(kModeNames[i], i);
    modeMenu->setTransparency(true);
    modeMenu->setMenuFrameVisible(false);
    modeMenu->setHoriAlign(kCenterText);
    frame->addView(modeMenu);
}

void CMyVSTEditor::clearControls()
{
    amountKnob = nullptr;
    inputMeter = nullptr;
    gainDragMeter = nullptr;
    modeMenu = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    // Hosts may store any value; the controls show the one the processor runs.
    switch (index)
    {
    case kAmount:
        showKnob(amountKnob, kAmount, value);
        break;
    case kOutGain:
        gainDragMeter->setDragValue(limitNormalised(value));
        break;
    case kMode:
        showChoice(modeMenu, value);
        break;
    default:
        break;
    }
}

void CMyVSTEditor::updateReadouts()
{
    gainDragMeter->setValue(gainDb(compressor()->getGain()));
    inputMeter->setValue(inputLevelDb(compressor()->getInputLevel()));
}
} // namespace Kalvetti

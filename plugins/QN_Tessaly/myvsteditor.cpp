// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#include "myvsteditor.h"

#include "loudnessdisplay.h"
#include "myvstplugin.h"

namespace Tessaly
{
namespace
{
const CRect kMomentaryMeterRect(36, 80, 72, 278);
const CRect kShortTermMeterRect(76, 80, 112, 278);
const CRect kLeftMeterRect(146, 80, 182, 278);
const CRect kRightMeterRect(186, 80, 222, 278);
const CRect kShortTermLabelRect(33, 44, 103, 62);
const CRect kIntegratedLabelRect(108, 44, 158, 62);
const CRect kRangeLabelRect(173, 44, 223, 62);
const CRect kTimeLabelRect(82, 307, 172, 318);
const CRect kScaleMenuRect(85, 319, 235, 335);
constexpr CCoord kButtonTop = 350;
constexpr CCoord kStartLeft = 56;
constexpr CCoord kSyncLeft = 116;
constexpr CCoord kResetLeft = 176;

template <class View> View* add(CFrame* frame, View* view)
{
    frame->addView(view);
    return view;
}

CTextLabel* addReadout(CFrame* frame, const CRect& size, CFontRef font, CHoriTxtAlign align)
{
    return add(frame, LoudnessMeter::createReadout(size, font, align,
                                                   LoudnessMeter::kReadoutColor));
}
} // namespace

using namespace LoudnessMeter;

// The compact window has no info button, so no page to open.
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect) : CPluginEditor(effect, kNumParams, nullptr)
{
}

void CMyVSTEditor::getVersion(char* text)
{
    plugin()->getVersionText(text);
}

COrvalis& CMyVSTEditor::engine() const
{
    return *static_cast<CMyVSTPlugin*>(plugin());
}

void CMyVSTEditor::loadPictures()
{
    startImage = loadPicture("knob_start.png");
    resetImage = loadPicture("knob_reset.png");
    syncImage = loadPicture("knob_sync.png");
}

void CMyVSTEditor::releasePictures()
{
    releasePicture(startImage);
    releasePicture(resetImage);
    releasePicture(syncImage);
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    momentaryMeter = add(frame, createMeter(kMomentaryMeterRect, kLoudnessMeter));
    shortTermMeter = add(frame, createMeter(kShortTermMeterRect, kLoudnessMeter));
    shortTermLabel = addReadout(frame, kShortTermLabelRect, kNormalFontVeryBig, kLeftText);
    integratedLabel = addReadout(frame, kIntegratedLabelRect, kNormalFontVeryBig, kCenterText);
    rangeLabel = addReadout(frame, kRangeLabelRect, kNormalFontVeryBig, kRightText);
    scaleMenu = add(frame, createScaleMenu(kScaleMenuRect, this, kLeftText));
    startSwitch = add(frame, new COnOffButton(buttonRect(kStartLeft, kButtonTop, startImage),
                                              this, kProcess, startImage, 0));
    resetPushButton = add(frame, new CKickButton(buttonRect(kResetLeft, kButtonTop, resetImage),
                                                 this, kReset, resetImage, CPoint(0, 0)));
    syncSwitch = add(frame, new COnOffButton(buttonRect(kSyncLeft, kButtonTop, syncImage), this,
                                             kHostSync, syncImage, 0));
    leftMeter = add(frame, createMeter(kLeftMeterRect, kTruePeakMeter));
    rightMeter = add(frame, createMeter(kRightMeterRect, kTruePeakMeter));
    timeLabel = addReadout(frame, kTimeLabelRect, kNormalFontSmall, kLeftText);
}

void CMyVSTEditor::clearControls()
{
    momentaryMeter = shortTermMeter = leftMeter = rightMeter = nullptr;
    integratedLabel = rangeLabel = shortTermLabel = timeLabel = nullptr;
    scaleMenu = nullptr;
    startSwitch = syncSwitch = nullptr;
    resetPushButton = nullptr;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    switch (index)
    {
    case kMode:
        applyScale(value);
        break;
    case kProcess:
        showSwitch(startSwitch, value);
        break;
    case kReset:
        resetReadouts();
        break;
    case kHostSync:
        showSwitch(syncSwitch, value);
        break;
    default:
        break;
    }
}

void CMyVSTEditor::applyScale(float value)
{
    shownScale = &scaleOf(value);
    const LoudnessScale& scale = *shownScale;
    showChoice(scaleMenu, value);
    showScale(momentaryMeter, scale);
    showScale(shortTermMeter, scale);
    leftMeter->setZoneLimit(scale.truePeakLimit, 1);
    rightMeter->setZoneLimit(scale.truePeakLimit, 1);
}

void CMyVSTEditor::resetReadouts()
{
    momentaryMeter->resetPeak();
    shortTermMeter->resetPeak();
    integratedLabel->setVisible(false);
    rangeLabel->setVisible(false);
    leftMeter->resetPeak();
    rightMeter->resetPeak();
}

void CMyVSTEditor::updateReadouts()
{
    COrvalis& meter = engine();
    if (!meter.takeNewData())
        return;
    const LoudnessScale& scale = *shownScale;
    showLoudness(momentaryMeter, meter.getMomentary(), meter.getMaxMomentary());
    showLoudness(shortTermMeter, meter.getShortTerm(), meter.getMaxShortTerm());
    // Unlike the integrated loudness and the range, never hidden.
    char text[kTimeTextLength + 1];
    formatLevel(text, meter.getShortTerm() + scale.labelOffset);
    shortTermLabel->setText(text);
    showIntegrated(integratedLabel, meter.getIntegrated(), scale);
    showOptionalLevel(rangeLabel, meter.getLoudnessRange(), 0.f);
    showTruePeak(leftMeter, meter, 0);
    showTruePeak(rightMeter, meter, 1);
    formatTime(text, meter.getElapsedTime(), kClockTime);
    timeLabel->setText(text);
}
} // namespace Tessaly

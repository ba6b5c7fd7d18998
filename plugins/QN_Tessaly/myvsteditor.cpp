// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#include "myvsteditor.h"

#include "loudnessdisplay.h"
#include "myvstplugin.h"

#include "palette.h"

namespace Tessaly
{
namespace
{
// The two loudness bars share the top 80 and bottom 278 and are 36 wide each, with 4 between them,
// so momentary and short-term read against the same height.
const CRect kMomentaryMeterRect(36, 80, 72, 278);
const CRect kShortTermMeterRect(76, 80, 112, 278);
// The right channel's meter beside the left one's.
const CRect kLeftMeterRect(146, 80, 182, 278);
using LoudnessMeter::ReadoutLayout;
// The three read-outs share one row, 44 to 62, and are aligned left, centre and right across it:
// short-term, integrated, then range.
const ReadoutLayout kShortTermReadout{CRect(33, 44, 103, 62), kNormalFontVeryBig, kLeftText,
                                      kDataColor, nullptr};
const ReadoutLayout kIntegratedReadout{CRect(108, 44, 158, 62), kNormalFontVeryBig, kCenterText,
                                       kDataColor, nullptr};
const ReadoutLayout kRangeReadout{CRect(173, 44, 223, 62), kNormalFontVeryBig, kRightText,
                                  kDataColor, nullptr};
// The measuring time sits in a small font below the bars' bottom of 278, with the scale menu just
// under it.
const ReadoutLayout kTimeReadout{CRect(82, 307, 172, 318), kNormalFontSmall, kLeftText,
                                 kDataColor, nullptr};
const CRect kScaleMenuRect(85, 319, 235, 335);
// Start, Sync and Reset share one top and stand 60 apart, at 56, 116 and 176.
constexpr CCoord kButtonTop = 350;
constexpr CCoord kStartLeft = 56;
constexpr CCoord kSyncLeft = 116;
constexpr CCoord kResetLeft = 176;
} // namespace

using namespace LoudnessMeter;

// The compact window has no info button, so no page to open.
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CLoudnessEditor(effect, *static_cast<CMyVSTPlugin*>(effect), kNumParams, nullptr,
                      kClockTime)
{
}

void CMyVSTEditor::getVersion(char* text)
{
    // The text is whatever the plug-in's getVersionText writes into the caller's buffer.
    plugin()->getVersionText(text);
}

// Sets the control pointers that showReadings reads; only shortTermLabel is declared by this
// class.
void CMyVSTEditor::addControls(CFrame* frame)
{
    momentaryMeter = addMeter(frame, kMomentaryMeterRect, kLoudnessMeter);
    shortTermMeter = addMeter(frame, kShortTermMeterRect, kLoudnessMeter);
    shortTermLabel = addReadout(frame, kShortTermReadout);
    integratedLabel = addReadout(frame, kIntegratedReadout);
    rangeLabel = addReadout(frame, kRangeReadout);
    scaleMenu = add(frame, createScaleMenu(kScaleMenuRect, this, kLeftText));
    startSwitch = addSwitch(frame, kStartLeft, kButtonTop, kProcess);
    // Reset is added before Sync, though Sync stands between Start and Reset on screen.
    resetPushButton = addResetButton(frame, kResetLeft, kButtonTop);
    syncSwitch = addSwitch(frame, kSyncLeft, kButtonTop, kHostSync);
    // kNumChannels is 2 here, so there is one meter per stereo channel.
    addChannelMeters(frame, kLeftMeterRect, kNumChannels);
    timeLabel = addReadout(frame, kTimeReadout);
}

void CMyVSTEditor::clearControls()
{
    // The base clears first; then the one pointer this class adds goes back to null, as it was
    // before addControls.
    CLoudnessEditor::clearControls();
    shortTermLabel = nullptr;
}

void CMyVSTEditor::showReadings(const LoudnessScale& scale)
{
    showMeters();
    // Unlike the integrated loudness and the range, never hidden.
    char text[kLevelTextLength + 1];
    // The scale's labelOffset shifts the reading before it is formatted, so an offset of 23 turns
    // -23 into 0. The buffer has one byte beyond kLevelTextLength for the terminator.
    formatLevel(text, engine.getShortTerm() + scale.labelOffset);
    shortTermLabel->setText(text);
    showTotals(scale);
    showTime();
}
} // namespace Tessaly

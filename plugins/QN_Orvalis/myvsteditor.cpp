// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#include "myvsteditor.h"

#include "loudnessdisplay.h"
#include "myvstplugin.h"

#include "normalised.h"
#include "palette.h"

namespace Orvalis
{
namespace
{
// The big read-outs and the small ones beside and below them.
constexpr CColor kSmallReadoutColor(194, 250, 5, 196);
// The big read-outs share one column from x 95 to 182. The small ones sit at its left (96 to 128)
// or right (149 to 181) edge.
const ReadoutLayout kIntegratedReadout{CRect(95, 114, 182, 142), kNormalFontVeryBig,
                                       kRightText, kDataColor, nullptr};
const ReadoutLayout kRangeReadout{CRect(95, 161, 182, 189), kNormalFontVeryBig, kRightText,
                                  kDataColor, nullptr};
const ReadoutLayout kRangeHighReadout{CRect(149, 187, 181, 198), kNormalFontSmall, kRightText,
                                      kSmallReadoutColor, nullptr};
const ReadoutLayout kRangeLowReadout{CRect(96, 187, 128, 198), kNormalFontSmall, kRightText,
                                     kSmallReadoutColor, nullptr};
const ReadoutLayout kTruePeakReadout{CRect(95, 208, 182, 236), kNormalFontVeryBig, kRightText,
                                     kDataColor, nullptr};
const ReadoutLayout kPlrReadout{CRect(149, 234, 181, 245), kNormalFontSmall, kRightText,
                                kSmallReadoutColor, nullptr};
const ReadoutLayout kTimeReadout{CRect(27, 272, 187, 292), kNormalFontBig, kCenterText,
                                 kDataColor, nullptr};
// The gate indicators keep their fixed texts, and showGates changes only their colour.
const ReadoutLayout kRelativeGateReadout{CRect(149, 140, 181, 151), kNormalFontSmall,
                                         kRightText, kSmallReadoutColor, "G10"};
const ReadoutLayout kAbsoluteGateReadout{CRect(96, 140, 128, 151), kNormalFontSmall,
                                         kRightText, kSmallReadoutColor, "G70"};

// A gate indicator is bright (the read-outs' colour) while the loudness lies below its gate,
// faint otherwise.
constexpr CColor kGateAboveColor(194, 250, 5, 80);

const CRect kScaleMenuRect(27, 48, 187, 66);
const CRect kChannelMenuRect(27, 86, 187, 104);
// The entries follow the "ChanMode" unit values 0, 1 and 2 that the plug-in's applyChannelMode
// reads as automatic, stereo and 5.1.
const char* const kChannelModes[] = {"Auto 2.0 / 5.1", "2.0 stereo", "5.1 surround"};
constexpr int32_t kNumChannelModes = 3;
const CRect kGraphMenuRect(462, 8, 586, 23);
// The array index is the graph mode. Entries 2 to 7 pair in order with kHistoryWindows, so "SL -
// 5min" is mode 4 and 300 s.
const char* const kGraphModes[] = {"VU+peak hold", "VU",        "SL - 30s",   "SL - 1min",
                                   "SL - 5min",    "SL - 10min", "SL - 30min", "SL - 60min"};
constexpr uint8_t kNumGraphModes = 8;
// The modes from 2 on show the history over these many seconds.
constexpr uint8_t kFirstHistoryMode = 2;
constexpr float kHistoryWindows[] = {30.f, 60.f, 300.f, 600.f, 1800.f, 3600.f};

const CRect kMomentaryMeterRect(228, 48, 268, 325);
const CRect kShortTermMeterRect(274, 48, 314, 325);
// The channel meters side by side from the first one's, in the engine's channel order.
const CRect kFirstChannelMeterRect(335, 48, 371, 325);

// The history takes the meters' place; its bands in darker zone colours.
const CRect kHistoryRect(213, 26, 586, 353);
constexpr int32_t kHistoryPoints = 328;
constexpr float kHistoryBaseLevel = 160.f;
// The last band's limit, 160, equals kHistoryBaseLevel, so the top band reaches past any axis
// shown.
constexpr MeterZone kHistoryBands[kNumScaleZones] = {{CColor(13, 88, 13, 255), -26.f},
                                                      {CColor(62, 110, 14, 255), -23.f},
                                                      {CColor(110, 74, 14, 255), -20.f},
                                                      {CColor(110, 14, 14, 255), 160.f}};

// Start, Sync and Reset sit on one row, 50 pixels apart.
constexpr CCoord kButtonTop = 325;
constexpr CCoord kStartLeft = 41;
constexpr CCoord kSyncLeft = 91;
constexpr CCoord kResetLeft = 141;
} // namespace

using namespace LoudnessMeter;

// The effect is handed to the base as a CMyVSTPlugin, so it must be one.
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CLoudnessEditor(effect, *static_cast<CMyVSTPlugin*>(effect), kNumParams, QN_PRODUCT_PAGE,
                      kSpacedTime)
{
}

void CMyVSTEditor::addControls(CFrame* frame)
{
    momentaryMeter = addMeter(frame, kMomentaryMeterRect, kLoudnessMeter);
    shortTermMeter = addMeter(frame, kShortTermMeterRect, kLoudnessMeter);
    addReadouts(frame);
    scaleMenu = add(frame, createScaleMenu(kScaleMenuRect, this, kCenterText));
    channelModeMenu = add(frame, createMenu(kChannelMenuRect, this, kChanMode, kChannelModes,
                                            kNumChannelModes, kCenterText, kDataColor));
    // The history is created among the controls but stays hidden until a graph mode of 2 or more
    // shows it.
    addHistory(frame);
    startSwitch = addSwitch(frame, kStartLeft, kButtonTop, kProcess);
    syncSwitch = addSwitch(frame, kSyncLeft, kButtonTop, kHostSync);
    resetPushButton = addResetButton(frame, kResetLeft, kButtonTop);
    graphModeMenu = add(frame, createMenu(kGraphMenuRect, this, kGraphMode, kGraphModes,
                                          kNumGraphModes, kCenterText, kMidGreyColor));
    // This adds one meter per engine channel, six in all, side by side from the first rectangle.
    addChannelMeters(frame, kFirstChannelMeterRect, kNumChannels);
    timeLabel = addReadout(frame, kTimeReadout);
    relativeGateLabel = addReadout(frame, kRelativeGateReadout);
    absoluteGateLabel = addReadout(frame, kAbsoluteGateReadout);
}

void CMyVSTEditor::addReadouts(CFrame* frame)
{
    integratedLabel = addReadout(frame, kIntegratedReadout);
    rangeLabel = addReadout(frame, kRangeReadout);
    rangeHighLabel = addReadout(frame, kRangeHighReadout);
    rangeLowLabel = addReadout(frame, kRangeLowReadout);
    truePeakLabel = addReadout(frame, kTruePeakReadout);
    plrLabel = addReadout(frame, kPlrReadout);
}

void CMyVSTEditor::addHistory(CFrame* frame)
{
    // The view is built with no listener, tag -1 and no background. kHistoryPoints bounds the
    // points it holds, and kNumScaleZones sets its band count.
    historyView = new COrvalisView(kHistoryRect, nullptr, -1, nullptr, kHistoryPoints,
                                   kNumScaleZones);
    historyView->setFrameVisible(true);
    historyView->setZoomEnabled(true);
    historyView->setMouseEnabled(true);
    // The view starts hidden, and applyGraphMode later decides which group shows.
    historyView->setVisible(false);
    historyView->setCurveLineWidth(1.0);
    setZones(historyView, kHistoryBands, kNumScaleZones);
    historyView->setCurveBaseLevel(kHistoryBaseLevel);
    historyView->setAxisColor(kMidGreyColor);
    historyView->setGridColor(kMidGreyColor);
    frame->addView(historyView);
}

void CMyVSTEditor::clearControls()
{
    // After the base clears its shared controls, this class's own pointers are nulled so nothing
    // touches views of a closed frame. historyShown returns to false with them.
    CLoudnessEditor::clearControls();
    rangeLowLabel = rangeHighLabel = truePeakLabel = nullptr;
    absoluteGateLabel = relativeGateLabel = plrLabel = nullptr;
    channelModeMenu = graphModeMenu = nullptr;
    historyView = nullptr;
    historyShown = false;
}

void CMyVSTEditor::applyParameter(VstInt32 index, float value)
{
    // The base handles the shared parameters first. For "Mode" the history's axis, grid and zones
    // then follow *shownScale.
    CLoudnessEditor::applyParameter(index, value);
    switch (index)
    {
    case kMode:
        showHistoryScale(*shownScale);
        break;
    case kChanMode:
        showChoice(channelModeMenu, value);
        break;
    case kGraphMode:
        showChoice(graphModeMenu, value);
        // The menu value becomes a mode index. For example, a value selecting index 4 shows the
        // history over 300 s.
        applyGraphMode(static_cast<uint8_t>(choiceIndex(value, kNumGraphModes)));
        break;
    default:
        break;
    }
}

void CMyVSTEditor::resetReadouts()
{
    CLoudnessEditor::resetReadouts();
    plrLabel->setVisible(false);
}

void CMyVSTEditor::showHistoryScale(const LoudnessScale& scale)
{
    historyView->setGraphYRange(scale.axisMin, scale.axisMax, true);
    showScaleGrid(historyView, scale);
    showZoneLimits(historyView, scale);
}

void CMyVSTEditor::applyGraphMode(uint8_t mode)
{
    // Beyond the menu's modes the display stays as it is.
    if (mode >= kNumGraphModes)
        return;
    // The flag is set before the switch, because showReadings uses it to feed only the visible
    // group.
    historyShown = mode >= kFirstHistoryMode;
    // The group that goes first, so that the two never show together.
    if (historyShown)
    {
        // The meters are hidden before the history appears.
        forEachMeter([](CVUMeter* meter) { meter->setVisible(false); });
        historyView->setVisible(true);
        // Mode 2 reads the first window (30 s), and mode 7 reads the last (3600 s).
        historyView->setTimeWindow(kHistoryWindows[mode - kFirstHistoryMode]);
        return;
    }
    // The history is hidden before the meters appear.
    historyView->setVisible(false);
    forEachMeter([mode](CVUMeter* meter) {
        meter->setVisible(true);
        // Peak hold is on only in mode 0, "VU+peak hold". Mode 1 shows the same meters without it.
        meter->setPeakHold(mode == 0);
    });
}

void CMyVSTEditor::showReadings(const LoudnessScale& scale)
{
    // showTotals returns the integrated loudness, which the peak-to-loudness ratio below is
    // measured against.
    const float integrated = showTotals(scale);
    // The range ends get the scale's labelOffset added. On "LU EBU +18" that offset is 23, so -23
    // LUFS reads 0.
    showOptionalLevel(rangeLowLabel, engine.getRangeLow(), scale.labelOffset);
    showOptionalLevel(rangeHighLabel, engine.getRangeHigh(), scale.labelOffset);
    // Only the group on screen is updated, so the hidden one is not redrawn.
    if (historyShown)
        showHistory();
    else
        showMeters();
    showTruePeak(scale, integrated);
    showTime();
    showGates();
}

void CMyVSTEditor::showHistory()
{
    // The times of the values bound, from the same count: the first lies one block in.
    const int32_t count = engine.getHistoryLength();
    const float secondsPerBlock = engine.getSecondsPerBlock();
    // With 10 values at 0.1 s per block, the bounds come out as 0.1 s and 1.0 s.
    historyView->setData(secondsPerBlock, static_cast<float>(count) * secondsPerBlock, count,
                         engine.getHistory(), nullptr);
}

void CMyVSTEditor::showTruePeak(const LoudnessScale& scale, float integrated)
{
    // The engine keeps the maximum true peak as an amplitude, and it is converted to dB for
    // display and comparison.
    const float truePeak = amplitudeToDb(engine.getMaxTruePeak());
    char text[kLevelTextLength + 1];
    formatLevel(text, truePeak);
    truePeakLabel->setText(text);
    // The peak turns kOverColor above the scale's limit. On "LKFS ATSC A/85" (limit -2 dBTP), a
    // peak of -1.5 dB is over.
    truePeakLabel->setFontColor(truePeak > scale.truePeakLimit ? kOverColor : kWithinColor);
    // Shown with the integrated loudness only: from the engine's mark for no value it would
    // read the true peak's distance from the mark.
    const bool measured = integrated > COrvalis::kNoValue;
    if (measured)
    {
        // The ratio is the true peak minus the integrated loudness, so -1 dB against -23 LUFS
        // reads 22.
        formatLevel(text, truePeak - integrated);
        plrLabel->setText(text);
    }
    // The ratio label is hidden whenever no integrated loudness has been measured.
    plrLabel->setVisible(measured);
}

void CMyVSTEditor::showGates()
{
    // Each indicator takes the bright read-out colour while the engine reports the loudness below
    // that gate, and the faint colour otherwise.
    relativeGateLabel->setFontColor(engine.isBelowRelativeGate() ? kDataColor : kGateAboveColor);
    absoluteGateLabel->setFontColor(engine.isBelowAbsoluteGate() ? kDataColor : kGateAboveColor);
}
} // namespace Orvalis

// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#include "myvsteditor.h"

#include "loudnessdisplay.h"
#include "myvstplugin.h"

#include "palette.h"

namespace Orvalis
{
namespace
{
// A read-out label: where it lies, how it reads, and its fixed text if any.
struct ReadoutLayout
{
    CRect size;
    CFontRef font;
    CHoriTxtAlign align;
    CColor color;
    const char* text;
};

// The big read-outs and the small ones beside and below them.
constexpr CColor kSmallReadoutColor(194, 250, 5, 196);
const ReadoutLayout kIntegratedReadout{CRect(95, 114, 182, 142), kNormalFontVeryBig,
                                       kRightText, kReadoutColor, nullptr};
const ReadoutLayout kRangeReadout{CRect(95, 161, 182, 189), kNormalFontVeryBig, kRightText,
                                  kReadoutColor, nullptr};
const ReadoutLayout kRangeHighReadout{CRect(149, 187, 181, 198), kNormalFontSmall, kRightText,
                                      kSmallReadoutColor, nullptr};
const ReadoutLayout kRangeLowReadout{CRect(96, 187, 128, 198), kNormalFontSmall, kRightText,
                                     kSmallReadoutColor, nullptr};
const ReadoutLayout kTruePeakReadout{CRect(95, 208, 182, 236), kNormalFontVeryBig, kRightText,
                                     kReadoutColor, nullptr};
const ReadoutLayout kPlrReadout{CRect(149, 234, 181, 245), kNormalFontSmall, kRightText,
                                kSmallReadoutColor, nullptr};
const ReadoutLayout kTimeReadout{CRect(27, 272, 187, 292), kNormalFontBig, kCenterText,
                                 kReadoutColor, nullptr};
const ReadoutLayout kRelativeGateReadout{CRect(149, 140, 181, 151), kNormalFontSmall,
                                         kRightText, kSmallReadoutColor, "G10"};
const ReadoutLayout kAbsoluteGateReadout{CRect(96, 140, 128, 151), kNormalFontSmall,
                                         kRightText, kSmallReadoutColor, "G70"};

// A gate indicator is bright while the loudness lies below its gate, faint otherwise.
constexpr CColor kGateBelowColor(194, 250, 5, 255);
constexpr CColor kGateAboveColor(194, 250, 5, 80);
// The true peak above the scale's limit.
constexpr CColor kTruePeakOverColor(255, 0, 0, 255);
constexpr CColor kTruePeakUnderColor(0, 255, 0, 255);

const CRect kScaleMenuRect(27, 48, 187, 66);
const CRect kChannelMenuRect(27, 86, 187, 104);
const char* const kChannelModes[] = {"Auto 2.0 / 5.1", "2.0 stereo", "5.1 surround"};
const CRect kGraphMenuRect(462, 8, 586, 23);
const char* const kGraphModes[] = {"VU+peak hold", "VU",        "SL - 30s",   "SL - 1min",
                                   "SL - 5min",    "SL - 10min", "SL - 30min", "SL - 60min"};
constexpr uint8_t kNumGraphModes = 8;
// The modes from 2 on show the history over these many seconds.
constexpr uint8_t kFirstHistoryMode = 2;
constexpr float kHistoryWindows[] = {30.f, 60.f, 300.f, 600.f, 1800.f, 3600.f};

const CRect kMomentaryMeterRect(228, 48, 268, 325);
const CRect kShortTermMeterRect(274, 48, 314, 325);
// The channel meters side by side, in the engine's channel order.
constexpr CCoord kFirstChannelMeterLeft = 335;
constexpr CCoord kChannelMeterPitch = 40;
constexpr CCoord kChannelMeterWidth = 36;
constexpr CCoord kChannelMeterTop = 48;
constexpr CCoord kChannelMeterBottom = 325;

// The history takes the meters' place; its bands in darker zone colours.
const CRect kHistoryRect(213, 26, 586, 353);
constexpr int32_t kHistoryPoints = 328;
constexpr float kHistoryBaseLevel = 160.f;
constexpr LoudnessMeter::MeterZone kHistoryBands[] = {{CColor(13, 88, 13, 255), -26.f},
                                                      {CColor(62, 110, 14, 255), -23.f},
                                                      {CColor(110, 74, 14, 255), -20.f},
                                                      {CColor(110, 14, 14, 255), 160.f}};
constexpr int8_t kNumHistoryBands = 4;

constexpr CCoord kButtonTop = 325;
constexpr CCoord kStartLeft = 41;
constexpr CCoord kSyncLeft = 91;
constexpr CCoord kResetLeft = 141;

CTextLabel* addReadout(CFrame* frame, const ReadoutLayout& layout)
{
    CTextLabel* label = LoudnessMeter::createReadout(layout.size, layout.font, layout.align,
                                                     layout.color, layout.text);
    frame->addView(label);
    return label;
}

template <class View> View* add(CFrame* frame, View* view)
{
    frame->addView(view);
    return view;
}
} // namespace

using namespace LoudnessMeter;

CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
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
    addReadouts(frame);
    addMenus(frame);
    addHistory(frame);
    addButtons(frame);
    graphModeMenu = add(frame, createMenu(kGraphMenuRect, this, kGraphMode, kGraphModes,
                                          kNumGraphModes, kCenterText, kMidGreyColor));
    addChannelMeters(frame);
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

void CMyVSTEditor::addMenus(CFrame* frame)
{
    scaleMenu = add(frame, createScaleMenu(kScaleMenuRect, this, kCenterText));
    channelModeMenu = add(frame, createMenu(kChannelMenuRect, this, kChanMode, kChannelModes,
                                            3, kCenterText, kReadoutColor));
}

void CMyVSTEditor::addHistory(CFrame* frame)
{
    historyView = new COrvalisView(kHistoryRect, nullptr, -1, nullptr, kHistoryPoints,
                                   kNumHistoryBands);
    historyView->setFrameVisible(true);
    historyView->setZoomEnabled(true);
    historyView->setMouseEnabled(true);
    historyView->setVisible(false);
    historyView->setCurveLineWidth(1.0);
    for (int8_t i = 0; i < kNumHistoryBands; i++)
    {
        historyView->setZoneColor(kHistoryBands[i].color, i);
        historyView->setZoneLimit(kHistoryBands[i].limit, i);
    }
    historyView->setCurveBaseLevel(kHistoryBaseLevel);
    historyView->setAxisColor(kMidGreyColor);
    historyView->setGridColor(kMidGreyColor);
    frame->addView(historyView);
}

void CMyVSTEditor::addButtons(CFrame* frame)
{
    startSwitch = add(frame, new COnOffButton(buttonRect(kStartLeft, kButtonTop, startImage),
                                              this, kProcess, startImage, 0));
    syncSwitch = add(frame, new COnOffButton(buttonRect(kSyncLeft, kButtonTop, syncImage), this,
                                             kHostSync, syncImage, 0));
    resetPushButton = add(frame, new CKickButton(buttonRect(kResetLeft, kButtonTop, resetImage),
                                                 this, kReset, resetImage, CPoint(0, 0)));
}

void CMyVSTEditor::addChannelMeters(CFrame* frame)
{
    for (int k = 0; k < kNumChannelMeters; k++)
    {
        const CCoord left = kFirstChannelMeterLeft + k * kChannelMeterPitch;
        channelMeters[k] = add(frame, createMeter(CRect(left, kChannelMeterTop,
                                                        left + kChannelMeterWidth,
                                                        kChannelMeterBottom),
                                                  kTruePeakMeter));
    }
}

void CMyVSTEditor::clearControls()
{
    momentaryMeter = shortTermMeter = nullptr;
    integratedLabel = rangeLabel = rangeLowLabel = rangeHighLabel = nullptr;
    scaleMenu = channelModeMenu = graphModeMenu = nullptr;
    historyView = nullptr;
    startSwitch = syncSwitch = nullptr;
    resetPushButton = nullptr;
    for (CVUMeter*& meter : channelMeters)
        meter = nullptr;
    timeLabel = truePeakLabel = absoluteGateLabel = relativeGateLabel = plrLabel = nullptr;
    historyShown = false;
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
    case kChanMode:
        showChoice(channelModeMenu, value);
        break;
    case kGraphMode:
        showChoice(graphModeMenu, value);
        applyGraphMode(static_cast<uint8_t>(
            choiceIndex(unitValue(kGraphMode, value), kNumGraphModes - 1)));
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
    historyView->setGraphYRange(scale.axisMin, scale.axisMax, true);
    showScaleGrid(historyView, scale);
    for (int8_t z = 0; z < kNumHistoryBands; z++)
        historyView->setZoneLimit(scale.zoneLimits[z], z);
    for (CVUMeter* meter : channelMeters)
        meter->setZoneLimit(scale.truePeakLimit, 1);
}

void CMyVSTEditor::resetReadouts()
{
    momentaryMeter->resetPeak();
    shortTermMeter->resetPeak();
    integratedLabel->setVisible(false);
    rangeLabel->setVisible(false);
    for (CVUMeter* meter : channelMeters)
        meter->resetPeak();
}

void CMyVSTEditor::applyGraphMode(uint8_t mode)
{
    if (mode >= kNumGraphModes)
        return;
    CVUMeter* meters[] = {momentaryMeter, shortTermMeter, channelMeters[0], channelMeters[1],
                          channelMeters[2], channelMeters[3], channelMeters[4],
                          channelMeters[5]};
    historyShown = mode >= kFirstHistoryMode;
    // The group that goes first, so that the two never show together.
    if (historyShown)
    {
        for (CVUMeter* meter : meters)
            meter->setVisible(false);
        historyView->setVisible(true);
        historyView->setTimeWindow(kHistoryWindows[mode - kFirstHistoryMode]);
        return;
    }
    historyView->setVisible(false);
    for (CVUMeter* meter : meters)
    {
        meter->setVisible(true);
        meter->setPeakHold(mode == 0);
    }
}

void CMyVSTEditor::updateReadouts()
{
    if (!engine().takeNewData())
        return;
    const LoudnessScale& scale = *shownScale;
    updateLoudnessReadouts(scale);
    if (historyShown)
        updateHistory();
    else
        updateMeters();
    updateTruePeakReadouts(scale);
    char text[kTimeTextLength + 1];
    formatTime(text, engine().getElapsedTime(), kSpacedTime);
    timeLabel->setText(text);
    updateGates();
}

void CMyVSTEditor::updateLoudnessReadouts(const LoudnessScale& scale)
{
    COrvalis& meter = engine();
    showIntegrated(integratedLabel, meter.getIntegrated(), scale);
    showOptionalLevel(rangeLabel, meter.getLoudnessRange(), 0.f);
    showOptionalLevel(rangeLowLabel, meter.getRangeLow(), scale.labelOffset);
    showOptionalLevel(rangeHighLabel, meter.getRangeHigh(), scale.labelOffset);
}

void CMyVSTEditor::updateMeters()
{
    COrvalis& meter = engine();
    showLoudness(momentaryMeter, meter.getMomentary(), meter.getMaxMomentary());
    showLoudness(shortTermMeter, meter.getShortTerm(), meter.getMaxShortTerm());
    for (int k = 0; k < kNumChannelMeters; k++)
        showTruePeak(channelMeters[k], meter, k);
}

void CMyVSTEditor::updateHistory()
{
    COrvalis& meter = engine();
    // The times of the values bound, from the same count: the first lies one block in.
    const int32_t count = meter.getHistoryLength();
    const float secondsPerBlock = meter.getSecondsPerBlock();
    historyView->setData(secondsPerBlock, static_cast<float>(count) * secondsPerBlock, count,
                         meter.getHistory(), nullptr);
}

void CMyVSTEditor::updateTruePeakReadouts(const LoudnessScale& scale)
{
    const float truePeak = amplitudeToDb(engine().getMaxTruePeak());
    char text[kLevelTextLength + 1];
    formatLevel(text, truePeak);
    truePeakLabel->setText(text);
    truePeakLabel->setFontColor(truePeak > scale.truePeakLimit ? kTruePeakOverColor
                                                                : kTruePeakUnderColor);
    // Without an integrated loudness yet this reads from the engine's mark for no value.
    formatLevel(text, truePeak - engine().getIntegrated());
    plrLabel->setText(text);
}

void CMyVSTEditor::updateGates()
{
    relativeGateLabel->setFontColor(engine().isBelowRelativeGate() ? kGateBelowColor
                                                                    : kGateAboveColor);
    absoluteGateLabel->setFontColor(engine().isBelowAbsoluteGate() ? kGateBelowColor
                                                                    : kGateAboveColor);
}
} // namespace Orvalis

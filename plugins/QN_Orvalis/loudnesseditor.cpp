// CLoudnessEditor: what both loudness meters' windows do alike around their own views: the
// loudness and true-peak bar meters on the scale shown, the integrated loudness and range,
// the time, the scale menu, Start, Sync and Reset, and each block of readings taken once.
#include "loudnesseditor.h"

#include "loudnessmeter.h"

#include "minmax.h"

using namespace LoudnessMeter;

namespace
{
constexpr CCoord kChannelMeterPitch = 40;
} // namespace

CLoudnessEditor::CLoudnessEditor(AudioEffect* effect, CLoudnessPlugin& plugin,
                                 VstInt32 numParams, const char* infoPage, TimeStyle timeStyle)
    : CPluginEditor(effect, numParams, infoPage), engine(plugin),
      timeStyle(timeStyle), resetsShown(plugin.getResetCount())
{
}

bool CLoudnessEditor::open(void* systemWindow)
{
    if (!CPluginEditor::open(systemWindow))
        return false;
    // No block may come to show the measurement (measuring stopped, the transport standing,
    // a host that does not process while stopped), so the window does not wait for one. A
    // reset the engine may not have carried out yet still shows as it did.
    showReadings(*shownScale);
    if (clearedByReset)
        resetReadouts();
    return true;
}

void CLoudnessEditor::loadPictures()
{
    startImage = loadPicture("knob_start.png");
    resetImage = loadPicture("knob_reset.png");
    syncImage = loadPicture("knob_sync.png");
}

void CLoudnessEditor::releasePictures()
{
    releasePicture(startImage);
    releasePicture(resetImage);
    releasePicture(syncImage);
}

void CLoudnessEditor::clearControls()
{
    momentaryMeter = shortTermMeter = nullptr;
    integratedLabel = rangeLabel = timeLabel = nullptr;
    scaleMenu = nullptr;
    startSwitch = syncSwitch = nullptr;
    resetPushButton = nullptr;
    for (CVUMeter*& meter : channelMeters)
        meter = nullptr;
    numChannelMeters = 0;
}

CVUMeter* CLoudnessEditor::addMeter(CFrame* frame, const CRect& size, const MeterStyle& style)
{
    return add(frame, createMeter(size, style));
}

CTextLabel* CLoudnessEditor::addReadout(CFrame* frame, const ReadoutLayout& layout)
{
    return add(frame, createReadout(layout));
}

void CLoudnessEditor::addChannelMeters(CFrame* frame, const CRect& first, int32_t count)
{
    numChannelMeters = minInt(count, COrvalis::kMaxChannels);
    for (int32_t k = 0; k < numChannelMeters; k++)
    {
        CRect size = first;
        size.offset(k * kChannelMeterPitch, 0);
        channelMeters[k] = addMeter(frame, size, kTruePeakMeter);
    }
}

COnOffButton* CLoudnessEditor::addSwitch(CFrame* frame, CCoord left, CCoord top, VstInt32 tag)
{
    CBitmap* picture = tag == kProcess ? startImage : syncImage;
    return addParameterSwitch(frame, buttonRect(left, top, picture), tag, picture);
}

CKickButton* CLoudnessEditor::addResetButton(CFrame* frame, CCoord left, CCoord top)
{
    return add(frame, new CKickButton(buttonRect(left, top, resetImage), this, kReset,
                                      resetImage, CPoint(0, 0)));
}

void CLoudnessEditor::applyParameter(VstInt32 index, float value)
{
    switch (index)
    {
    case kMode:
        showScale(value);
        break;
    case kProcess:
        showSwitch(startSwitch, value);
        break;
    case kReset:
        showResets();
        break;
    case kHostSync:
        showSwitch(syncSwitch, value);
        break;
    default:
        break;
    }
}

void CLoudnessEditor::showScale(float mode)
{
    shownScale = &scaleOf(mode);
    showChoice(scaleMenu, mode);
    LoudnessMeter::showScale(momentaryMeter, *shownScale);
    LoudnessMeter::showScale(shortTermMeter, *shownScale);
    for (int32_t k = 0; k < numChannelMeters; k++)
        channelMeters[k]->setZoneLimit(shownScale->truePeakLimit, 1);
}

void CLoudnessEditor::showResets()
{
    // Its stored 0, which a program or the opening hands over as well, asks for nothing.
    const uint32_t asked = engine.getResetCount();
    if (asked == resetsShown)
        return;
    resetsShown = asked;
    resetReadouts();
}

void CLoudnessEditor::resetReadouts()
{
    forEachMeter([](CVUMeter* meter) { meter->resetPeak(); });
    integratedLabel->setVisible(false);
    rangeLabel->setVisible(false);
    clearedByReset = true;
}

void CLoudnessEditor::updateReadouts()
{
    if (!engine.takeNewData())
        return;
    clearedByReset = false;
    showReadings(*shownScale);
}

float CLoudnessEditor::showTotals(const LoudnessScale& scale)
{
    const float integrated = engine.getIntegrated();
    showIntegrated(integratedLabel, integrated, scale);
    showOptionalLevel(rangeLabel, engine.getLoudnessRange(), 0.f);
    return integrated;
}

void CLoudnessEditor::showMeters()
{
    showLoudness(momentaryMeter, engine.getMomentary(), engine.getMaxMomentary());
    showLoudness(shortTermMeter, engine.getShortTerm(), engine.getMaxShortTerm());
    for (int32_t k = 0; k < numChannelMeters; k++)
        showTruePeak(channelMeters[k], engine, k);
}

void CLoudnessEditor::showTime()
{
    char text[kTimeTextLength + 1];
    formatTime(text, engine.getElapsedTime(), timeStyle);
    timeLabel->setText(text);
}

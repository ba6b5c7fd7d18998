// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#pragma once

#include "loudnessscales.h"
#include "myoptionmenu.h"
#include "orvalisview.h"
#include "plugineditor.h"
#include "vumeter.h"

#include "orvalis.h"

#include "vstgui/buttons.h"

namespace Orvalis
{
// Bar meters of momentary and short-term loudness and of each channel's true peak, or in
// their place the short-term loudness history; read-outs of the integrated loudness, the
// loudness range and its ends, the true peak, the peak-to-loudness ratio, the measuring
// time and the gates; the scale, channel and graph menus; Start, Sync and Reset.
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

    static constexpr int kNumChannelMeters = 6;

protected:
    void loadPictures() override;
    void addControls(CFrame* frame) override;
    void releasePictures() override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;
    // Once per block the engine completes, while the window shows.
    void updateReadouts() override;
    // Modes 0 and 1 show the bar meters (with and without peak hold), 2 to 7 the history
    // over 30 s to 60 min; any other mode changes nothing.
    virtual void applyGraphMode(uint8_t mode);

private:
    COrvalis& engine() const;
    void addReadouts(CFrame* frame);
    void addMenus(CFrame* frame);
    void addHistory(CFrame* frame);
    void addButtons(CFrame* frame);
    void addChannelMeters(CFrame* frame);
    void applyScale(float value);
    // Clears the meters' peaks and hides the integrated loudness and the range at once.
    void resetReadouts();
    void updateLoudnessReadouts(const LoudnessScale& scale);
    void updateMeters();
    void updateHistory();
    void updateTruePeakReadouts(const LoudnessScale& scale);
    void updateGates();

    // The scale the meters show, which the read-outs follow too.
    const LoudnessScale* shownScale = &kLoudnessScales[0];
    CBitmap* startImage = nullptr;
    CBitmap* resetImage = nullptr;
    CBitmap* syncImage = nullptr;
    CVUMeter* momentaryMeter = nullptr;
    CVUMeter* shortTermMeter = nullptr;
    CTextLabel* integratedLabel = nullptr;
    CTextLabel* rangeLabel = nullptr;
    CTextLabel* rangeLowLabel = nullptr;
    CTextLabel* rangeHighLabel = nullptr;
    CMyOptionMenu* scaleMenu = nullptr;
    CMyOptionMenu* channelModeMenu = nullptr;
    CMyOptionMenu* graphModeMenu = nullptr;
    COrvalisView* historyView = nullptr;
    COnOffButton* startSwitch = nullptr;
    CKickButton* resetPushButton = nullptr;
    COnOffButton* syncSwitch = nullptr;
    CVUMeter* channelMeters[kNumChannelMeters] = {};
    CTextLabel* timeLabel = nullptr;
    CTextLabel* truePeakLabel = nullptr;
    CTextLabel* absoluteGateLabel = nullptr;
    CTextLabel* relativeGateLabel = nullptr;
    CTextLabel* plrLabel = nullptr;
    // Whether the history shows in place of the meters: only the group shown is fed.
    bool historyShown = false;
};
} // namespace Orvalis

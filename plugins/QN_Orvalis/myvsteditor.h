// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#pragma once

#include "loudnesseditor.h"
#include "orvalisview.h"

namespace Orvalis
{
// Bar meters of momentary and short-term loudness and of each channel's true peak, or in
// their place the short-term loudness history; read-outs of the integrated loudness, the
// loudness range and its ends, the true peak, the peak-to-loudness ratio, the measuring
// time and the gates; the scale, channel and graph menus; Start, Sync and Reset.
class CMyVSTEditor : public CLoudnessEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    void addControls(CFrame* frame) override;
    void clearControls() override;
    // Besides the shared ones, "ChanMode" and "GraphMde", and the history's scale.
    void applyParameter(VstInt32 index, float value) override;
    void showReadings(const LoudnessScale& scale) override;
    // The peak-to-loudness ratio goes with the integrated loudness it is measured against.
    void resetReadouts() override;
    // Modes 0 and 1 show the bar meters (with and without peak hold), 2 to 7 the history
    // over 30 s to 60 min.
    virtual void applyGraphMode(uint8_t mode);

private:
    void addReadouts(CFrame* frame);
    void addHistory(CFrame* frame);
    void showHistoryScale(const LoudnessScale& scale);
    void showHistory();
    // The maximum true peak, and its ratio to the integrated loudness shown.
    void showTruePeak(const LoudnessScale& scale, float integrated);
    void showGates();

    CTextLabel* rangeLowLabel = nullptr;
    CTextLabel* rangeHighLabel = nullptr;
    CMyOptionMenu* channelModeMenu = nullptr;
    CMyOptionMenu* graphModeMenu = nullptr;
    COrvalisView* historyView = nullptr;
    CTextLabel* truePeakLabel = nullptr;
    CTextLabel* absoluteGateLabel = nullptr;
    CTextLabel* relativeGateLabel = nullptr;
    CTextLabel* plrLabel = nullptr;
    // Whether the history shows in place of the meters: only the group shown is fed.
    bool historyShown = false;
};
} // namespace Orvalis

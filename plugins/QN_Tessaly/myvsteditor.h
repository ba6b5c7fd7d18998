// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#pragma once

#include "loudnessscales.h"
#include "myoptionmenu.h"
#include "plugineditor.h"
#include "vumeter.h"

#include "orvalis.h"

#include "vstgui/buttons.h"

namespace Tessaly
{
// Bar meters of momentary and short-term loudness and of the two channels' true peaks;
// read-outs of the short-term and integrated loudness, the loudness range and the measuring
// time; the scale menu; Start, Sync and Reset.
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    // Only the version, without the name.
    void getVersion(char* text) override;
    void loadPictures() override;
    void addControls(CFrame* frame) override;
    void releasePictures() override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;
    // Once per block the engine completes, while the window shows.
    void updateReadouts() override;

private:
    COrvalis& engine() const;
    void applyScale(float value);
    // Clears the meters' peaks and hides the integrated loudness and the range at once.
    void resetReadouts();

    // The scale the meters show, which the read-outs follow too.
    const LoudnessScale* shownScale = &kLoudnessScales[0];
    CBitmap* startImage = nullptr;
    CBitmap* resetImage = nullptr;
    CBitmap* syncImage = nullptr;
    CVUMeter* momentaryMeter = nullptr;
    CVUMeter* shortTermMeter = nullptr;
    CTextLabel* integratedLabel = nullptr;
    CTextLabel* rangeLabel = nullptr;
    CTextLabel* shortTermLabel = nullptr;
    CMyOptionMenu* scaleMenu = nullptr;
    COnOffButton* startSwitch = nullptr;
    CKickButton* resetPushButton = nullptr;
    COnOffButton* syncSwitch = nullptr;
    CVUMeter* leftMeter = nullptr;
    CVUMeter* rightMeter = nullptr;
    CTextLabel* timeLabel = nullptr;
};
} // namespace Tessaly

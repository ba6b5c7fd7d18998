// CMyVSTEditor of QN_Kalvetti: the compressor's window.
#pragma once

#include "myanimknob.h"
#include "myoptionmenu.h"
#include "plugineditor.h"
#include "vudragmeter.h"

namespace Kalvetti
{
class CMyVSTPlugin;

// The large "Amount" knob, the mode menu, the side-chain level meter and the meter of the
// applied gain, whose scale the user drags to set "Outgain".
class CMyVSTEditor : public CPluginEditor
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);

protected:
    void loadPictures() override;
    void addControls(CFrame* frame) override;
    void releasePictures() override;
    void clearControls() override;
    void applyParameter(VstInt32 index, float value) override;
    void updateReadouts() override;

private:
    CMyVSTPlugin* compressor() const;
    void addAmountKnob(CFrame* frame);
    void addMeters(CFrame* frame);
    void addModeMenu(CFrame* frame);

    // Only while open runs.
    CBitmap* knobImage = nullptr;
    // Owned by the frame; null while the window is closed.
    CMyAnimKnob* amountKnob = nullptr;
    CVUMeter* inputMeter = nullptr;
    CVUDragMeter* gainDragMeter = nullptr;
    CMyOptionMenu* modeMenu = nullptr;
};
} // namespace Kalvetti

// CLoudnessEditor: what both loudness meters' windows do alike around their own views: the
// loudness and true-peak bar meters on the scale shown, the integrated loudness and range,
// the time, the scale menu, Start, Sync and Reset, and each block of readings taken once.
#pragma once

#include "loudnessdisplay.h"
#include "loudnessplugin.h"
#include "loudnessscales.h"
#include "plugineditor.h"

#include "orvalis.h"

#include "vstgui/buttons.h"

class CLoudnessEditor : public CPluginEditor
{
public:
    // The new views show at once what the engine holds, or the read-outs cleared by a reset
    // that no block has followed yet.
    bool open(void* systemWindow) override;

protected:
    // The window reads the plug-in's own engine; times read in timeStyle.
    CLoudnessEditor(AudioEffect* effect, CLoudnessPlugin& plugin, VstInt32 numParams,
                    const char* infoPage, LoudnessMeter::TimeStyle timeStyle);

    void loadPictures() override;
    void releasePictures() override;
    void clearControls() override;
    // "Mode", "Process", "Reset" and "Hostsync"; "Reset" clears the read-outs only for a
    // reset asked for since the window last cleared them.
    void applyParameter(VstInt32 index, float value) override;
    // Once per block the engine completes, while the window shows.
    void updateReadouts() override;
    // The window's read-outs of one block, on the scale shown.
    virtual void showReadings(const LoudnessScale& scale) = 0;
    // Clears the meters' peaks and hides the integrated loudness and the range at once, and
    // keeps them so, also in a window opened again, until the engine's next block.
    virtual void resetReadouts();

    // The views shared by both windows, each added at its place.
    static CVUMeter* addMeter(CFrame* frame, const CRect& size,
                              const LoudnessMeter::MeterStyle& style);
    static CTextLabel* addReadout(CFrame* frame, const LoudnessMeter::ReadoutLayout& layout);
    // The true-peak meters of channels 0 to count - 1, side by side from the first one's place.
    void addChannelMeters(CFrame* frame, const CRect& first, int32_t count);
    // Start for "Process", Sync for "Hostsync".
    COnOffButton* addSwitch(CFrame* frame, CCoord left, CCoord top, VstInt32 tag);
    CKickButton* addResetButton(CFrame* frame, CCoord left, CCoord top);
    template <class View> static View* add(CFrame* frame, View* view)
    {
        frame->addView(view);
        return view;
    }

    // Calls act on every bar meter: momentary, short-term, then each channel's.
    template <class Act> void forEachMeter(Act act)
    {
        act(momentaryMeter);
        act(shortTermMeter);
        for (int32_t k = 0; k < numChannelMeters; k++)
            act(channelMeters[k]);
    }

    // Parts of showReadings: the integrated loudness and the range, returning the integrated
    // loudness shown (or the engine's mark for no value); the bar meters; the time.
    float showTotals(const LoudnessScale& scale);
    void showMeters();
    void showTime();

    // The plug-in, read as the engine it is.
    CLoudnessPlugin& engine;
    // The scale the meters show, which the read-outs follow too.
    const LoudnessScale* shownScale = &kLoudnessScales[0];
    CBitmap* startImage = nullptr;
    CBitmap* resetImage = nullptr;
    CBitmap* syncImage = nullptr;
    CVUMeter* momentaryMeter = nullptr;
    CVUMeter* shortTermMeter = nullptr;
    CTextLabel* integratedLabel = nullptr;
    CTextLabel* rangeLabel = nullptr;
    CMyOptionMenu* scaleMenu = nullptr;
    COnOffButton* startSwitch = nullptr;
    CKickButton* resetPushButton = nullptr;
    COnOffButton* syncSwitch = nullptr;
    // The true-peak meters of channels 0 to numChannelMeters - 1.
    CVUMeter* channelMeters[COrvalis::kMaxChannels] = {};
    int32_t numChannelMeters = 0;
    CTextLabel* timeLabel = nullptr;

private:
    void showScale(float mode);
    void showResets();

    const LoudnessMeter::TimeStyle timeStyle;
    // The window's thread only: the plug-in's reset count that the read-outs last showed,
    // and whether they stand cleared by that reset, waiting for the engine's next block.
    uint32_t resetsShown;
    bool clearedByReset = false;
};

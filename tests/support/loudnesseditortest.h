// LoudnessEditorTest: a loudness meter's window, open on a plug-in whose engine reports what
// a test sets, with what the window then draws.
#pragma once

#include "editorharness.h"
#include "scriptedloudness.h"

#include "loudnessmeter.h"

#include "vstgui/optionmenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The largest amplitude that the editors, in single precision, read as db dB or less.
inline float amplitudeOf(float db)
{
    const auto decibels = [](float amplitude) { return 20.f * std::log10(amplitude); };
    float amplitude = std::pow(10.f, db / 20.f);
    for (int i = 0; i < 64 && decibels(amplitude) > db; i++)
        amplitude = std::nextafter(amplitude, 0.f);
    for (int i = 0; i < 64 && decibels(std::nextafter(amplitude, 2.f)) <= db; i++)
        amplitude = std::nextafter(amplitude, 2.f);
    return amplitude;
}

// The normalised "Mode" of a scale's row.
inline float normalisedScale(int row)
{
    return float(row) / 11.f;
}

template <class Plugin, VstInt32 numChannels, VstInt32 numParams>
class LoudnessEditorTest : public ::testing::Test
{
public:
    using Scripted = ScriptedLoudness<Plugin>;

    static AudioEffect* createScripted(audioMasterCallback audioMaster)
    {
        return new Scripted(audioMaster, numChannels, numChannels, LoudnessMeter::kNumPrograms,
                            numParams);
    }

protected:
    LoudnessEditorTest() : harness(createScripted)
    {
        AEffGUIEditor::idleStuffInterval = 0;
        harness.open();
        harness.idle();
    }
    ~LoudnessEditorTest() override { COptionMenu::popupChooser = nullptr; }

    Scripted& engine() { return *static_cast<Scripted*>(harness.plugin()); }
    CView* view(int index) { return harness.frame()->getView(index); }
    template <class T> T* viewAs(int index) { return dynamic_cast<T*>(view(index)); }
    // A host's change, shown at the next idle.
    void set(VstInt32 index, float value)
    {
        harness.plugin()->setParameter(index, value);
        harness.idle();
    }
    // A completed block, shown at the next idle.
    void show(const LoudnessReadings& readings)
    {
        engine().deliver(readings);
        harness.idle();
    }
    // What a label draws, or null while it is hidden.
    const DrawOp* textOf(int index)
    {
        drawing = harness.paintAll();
        for (const DrawOp& op : drawing->ops())
            if (op.view == view(index) && op.kind == DrawOp::Text)
                return &op;
        return nullptr;
    }
    std::string textAt(int index)
    {
        const DrawOp* text = textOf(index);
        return text ? text->text : "(hidden)";
    }
    // The tick labels a meter draws in its grey axis colour, bottom to top.
    std::vector<std::string> scaleOf(int index)
    {
        std::vector<std::string> texts;
        drawing = harness.paintAll();
        for (const DrawOp& op : drawing->opsOf(view(index)))
            if (op.kind == DrawOp::Text && op.fontColor.red == 140 && op.fontColor.green == 140)
                texts.push_back(op.text);
        return texts;
    }
    // The colour of a meter's topmost bar segment.
    CColor barTopColor(int index)
    {
        CColor top;
        drawing = harness.paintAll();
        for (const DrawOp& op : drawing->opsOf(view(index)))
            if (op.kind == DrawOp::Rect && op.style == kDrawFilled)
                top = op.fillColor;
        return top;
    }
    // Clicks a view a little inside its top left corner.
    void clickOn(int index)
    {
        const CRect size = view(index)->getViewSize();
        harness.click(size.left + 10, size.top + 5);
    }

    EditorHarness harness;
    std::unique_ptr<RecordingDrawContext> drawing;
};

// LoudnessEditorTest: a loudness meter's window, open on a plug-in whose engine reports what
// a test sets, with what the window then draws.
#pragma once

#include "editorharness.h"
#include "scriptedloudness.h"
#include "sineplayer.h"

#include "loudnessmeter.h"

#include "vumeter.h"

#include "vstgui/optionmenu.h"
#include "vstgui/paramdisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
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

// The smallest amplitude that the editors read as more than db dB.
inline float amplitudeAbove(float db)
{
    return std::nextafter(amplitudeOf(db), 2.f);
}

// The normalised "Mode" of a scale's row.
inline float normalisedScale(int row)
{
    return float(row) / 11.f;
}

// A control of a window: its index among the frame's views, its class, its rectangle and
// the parameter it edits (-1 for none).
struct ControlPlace
{
    int index;
    const std::type_info* type;
    CRect rect;
    int32_t tag;
};

// An integrated loudness on a scale, and how the window reads it.
struct IntegratedCase
{
    int scale;
    float integrated;
    const char* text;
    CColor color;
};

// The views that "Reset" acts on: the read-outs it hides at once, the meters whose peaks it
// clears, and the read-outs it leaves until the engine's next block.
struct ResetViews
{
    int button;
    std::vector<int> hiddenLabels;
    std::vector<int> meters;
    std::vector<int> keptLabels;
};

// A scale as the loudness meters show it: the range in LUFS, the lowest and highest scale
// label (with the scale's offset) and their step, the upper limits of the four zones in
// LUFS, and the true-peak limit in dBTP.
struct ShownScale
{
    int row;
    float axisMin;
    float axisMax;
    float lowestLabel;
    float highestLabel;
    float labelStep;
    float zoneLimits[4];
    float truePeakLimit;
};

// Each scale differs from the one before it, the first from the scale a window opens on
// ("LUFS EBU R128"), in its range, labels and zones; the grid's origin moves the labels
// of the first and the last; the second has another true-peak limit.
inline const ShownScale kShownScales[] = {
    {1, -41.f, -14.f, -18.f, 9.f, 3.f, {-26.f, -23.f, -20.f, -14.f}, -1.f},  // relative
    {4, -45.f, -12.f, -45.f, -12.f, 3.f, {-27.f, -24.f, -21.f, -12.f}, -2.f}, // absolute, -24
    {7, -38.f, -11.f, -18.f, 9.f, 3.f, {-23.f, -20.f, -17.f, -11.f}, -1.f},  // relative, -20
    {3, -77.f, 1.f, -54.f, 24.f, 6.f, {-29.f, -23.f, -17.f, 1.f}, -1.f},     // relative, 6 LU
    {0, -59.f, -5.f, -59.f, -5.f, 6.f, {-29.f, -23.f, -17.f, -5.f}, -1.f},   // absolute, -23
};

// The texts of the values from lowest to highest, step apart.
inline std::vector<std::string> labelTexts(float lowest, float highest, float step,
                                           const char* format)
{
    std::vector<std::string> texts;
    for (float value = lowest; value <= highest; value += step)
    {
        char text[16];
        std::snprintf(text, sizeof text, format, value);
        texts.push_back(text);
    }
    return texts;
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
    // The window on the scripted engine, or on the plug-in that factory makes.
    explicit LoudnessEditorTest(EditorHarness::Factory factory = createScripted)
        : harness(factory)
    {
        harness.open();
        harness.idle();
    }
    ~LoudnessEditorTest() override { COptionMenu::popupChooser = nullptr; }

    Scripted& engine() { return *static_cast<Scripted*>(harness.plugin()); }
    CView* view(int index) { return harness.frame()->getView(index); }
    template <class T> T* viewAs(int index) { return dynamic_cast<T*>(view(index)); }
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

    // A tone in every channel (-20 dBFS unless told; minus infinity is silence), through a
    // plug-in with its real engine.
    void play(double seconds, double dbfs = -20.0)
    {
        Plugin* plugin = static_cast<Plugin*>(harness.plugin());
        player.play([plugin](float** in, float** out,
                             int32_t n) { plugin->processReplacing(in, out, n); },
                    seconds, std::vector<double>(numChannels, dbfsToAmplitude(dbfs)));
    }

    // The integrated loudness's text and colour in the label.
    void expectIntegrated(int label, const std::vector<IntegratedCase>& cases)
    {
        for (const IntegratedCase& c : cases)
        {
            harness.hostSets(LoudnessMeter::kMode, normalisedScale(c.scale));
            LoudnessReadings readings;
            readings.integrated = c.integrated;
            show(readings);
            const DrawOp* text = textOf(label);
            ASSERT_NE(text, nullptr) << c.integrated;
            EXPECT_EQ(text->text, c.text) << c.scale;
            EXPECT_EQ(text->fontColor, c.color) << c.scale << ": " << c.integrated;
        }
    }
    // What the label shows for a measuring time.
    std::string timeText(int label, float elapsed)
    {
        LoudnessReadings readings;
        readings.elapsed = elapsed;
        show(readings);
        return textAt(label);
    }

    // Each control at its rectangle with its tag, with a listener only where it edits a
    // parameter, and nothing of it drawn outside its rectangle.
    void expectPlaces(const std::vector<ControlPlace>& places, int32_t numViews)
    {
        ASSERT_EQ(harness.frame()->getNbViews(), numViews);
        const std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
        for (const ControlPlace& place : places)
        {
            CView* v = view(place.index);
            ASSERT_TRUE(typeid(*v) == *place.type) << place.index;
            EXPECT_EQ(v->getViewSize(), place.rect) << place.index;
            CControl* control = dynamic_cast<CControl*>(v);
            EXPECT_EQ(control->getTag(), place.tag) << place.index;
            EXPECT_EQ(control->getListener() != nullptr, place.tag >= 0) << place.index;
            for (const DrawOp& op : drawn->opsOf(v))
            {
                CRect clip = op.clip;
                clip.bound(place.rect);
                EXPECT_EQ(clip, op.clip)
                    << place.index << ": " << RecordingDrawContext::describe(op);
            }
        }
    }

    // With readings shown and no audio coming any more, a click on Reset clears the
    // meters' peaks and hides the totals at once; a second reset leaves the same window.
    void expectResetAtOnce(const ResetViews& views)
    {
        harness.idle();
        for (int label : views.hiddenLabels)
            ASSERT_TRUE(viewAs<CTextLabel>(label)->isVisible()) << label;
        for (int meter : views.meters)
            ASSERT_GT(viewAs<CVUMeter>(meter)->getPeak(), -30.f) << meter;
        std::vector<std::string> kept;
        for (int label : views.keptLabels)
            kept.push_back(viewAs<CTextLabel>(label)->getText());

        clickOn(views.button);
        harness.idle();
        for (int label : views.hiddenLabels)
            EXPECT_FALSE(viewAs<CTextLabel>(label)->isVisible()) << label;
        for (int meter : views.meters)
            EXPECT_EQ(viewAs<CVUMeter>(meter)->getPeak(), -160.f) << meter;
        for (size_t i = 0; i < kept.size(); i++)
            EXPECT_EQ(viewAs<CTextLabel>(views.keptLabels[i])->getText(), kept[i])
                << "until the engine's next block";

        const std::string afterReset = harness.paintAll()->dump();
        for (float value : {1.f, 0.f, 1.f})
            harness.plugin()->setParameter(LoudnessMeter::kReset, value);
        harness.idle();
        EXPECT_EQ(harness.paintAll()->dump(), afterReset);
        reopen();
        EXPECT_EQ(harness.paintAll()->dump(), afterReset) << "in the window opened again";
    }

    // A reset that the host asks for while the window is closed, and that the engine has
    // not carried out for want of audio, shows in the window as it opens, and again in every
    // window opened after it until audio comes.
    void expectResetShownOnOpening(const ResetViews& views)
    {
        play(5.0);
        harness.idle();
        harness.close();
        harness.plugin()->setParameter(LoudnessMeter::kReset, 1.f);
        for (int opening : {1, 2})
        {
            ASSERT_TRUE(harness.open());
            for (bool idled : {false, true})
            {
                const std::string where =
                    "opening " + std::to_string(opening) + (idled ? ", idled" : "");
                for (int label : views.hiddenLabels)
                    EXPECT_FALSE(viewAs<CTextLabel>(label)->isVisible()) << label << ", " << where;
                for (int meter : views.meters)
                    EXPECT_EQ(viewAs<CVUMeter>(meter)->getPeak(), -160.f) << meter << ", " << where;
                harness.idle();
            }
            harness.close();
        }
    }

    // A measured tone, then the host's changes that stop the counting, and a second more of
    // the tone: the window closed and opened again without audio, and then each program
    // (none asks for a reset), show every read-out and peak as before. The first read-out
    // is the integrated loudness; both programs show with the display's values.
    void expectMeasurementKept(const std::vector<std::pair<VstInt32, float>>& stop,
                               const std::vector<int>& readouts,
                               const std::vector<std::pair<VstInt32, float>>& display = {})
    {
        for (VstIntPtr program : {1, 0})
        {
            harness.dispatch(effSetProgram, 0, program);
            for (const auto& [index, value] : display)
                harness.hostSets(index, value);
        }
        harness.hostSets(LoudnessMeter::kProcess, 1.f);
        harness.hostSets(LoudnessMeter::kHostSync, 0.f);
        harness.hostSets(LoudnessMeter::kReset, 1.f);
        play(5.0);
        for (const auto& [index, value] : stop)
            harness.hostSets(index, value);
        play(1.0);
        harness.idle();
        ASSERT_TRUE(viewAs<CTextLabel>(readouts[0])->isVisible()) << "a measurement to keep";
        const std::string shown = drawnBy(readouts);

        harness.close();
        ASSERT_TRUE(harness.open());
        EXPECT_EQ(drawnBy(readouts), shown) << "as the window opens";
        harness.idle();
        EXPECT_EQ(drawnBy(readouts), shown) << "after its first idle";
        for (VstIntPtr program : {1, 0})
        {
            harness.dispatch(effSetProgram, 0, program);
            harness.idle();
            EXPECT_EQ(drawnBy(readouts), shown) << "program " << program;
        }
    }
    // What the views draw, one line per drawing; a hidden view draws nothing.
    std::string drawnBy(const std::vector<int>& views)
    {
        drawing = harness.paintAll();
        std::string drawn;
        for (int index : views)
            for (const DrawOp& op : drawing->opsOf(view(index)))
                drawn += RecordingDrawContext::describe(op) + "\n";
        return drawn;
    }
    // The window closed, opened again and idled, as a host shows it again.
    void reopen()
    {
        harness.close();
        ASSERT_TRUE(harness.open());
        harness.idle();
    }

    // After the host chose the scale: the loudness meters' range, scale labels and zones,
    // and the true-peak meters' middle zone, which ends at the scale's limit.
    void expectMetersOnScale(const ShownScale& scale, const std::vector<int>& loudnessMeters,
                             const std::vector<int>& truePeakMeters)
    {
        const std::vector<std::string> labels =
            labelTexts(scale.lowestLabel, scale.highestLabel, scale.labelStep, "%+2.1f");
        for (int index : loudnessMeters)
        {
            CVUMeter* meter = viewAs<CVUMeter>(index);
            const CRect size = meter->getViewSize();
            EXPECT_EQ(meter->levelToPixelY(scale.axisMax), size.top) << scale.row;
            EXPECT_EQ(meter->levelToPixelY(scale.axisMin), size.bottom - 1) << scale.row;
            EXPECT_EQ(scaleOf(index), labels) << scale.row;
            for (int8_t z = 0; z < 4; z++)
                expectZoneEnd(meter, z, scale.zoneLimits[z], scale.row);
        }
        for (int index : truePeakMeters)
            expectZoneEnd(viewAs<CVUMeter>(index), 1, scale.truePeakLimit, scale.row);
    }
    // A meter's zone ends exactly at the limit: the limit still lies in it, the next level
    // above it in the next zone.
    static void expectZoneEnd(CVUMeter* meter, int8_t zone, float limit, int row)
    {
        EXPECT_EQ(meter->getZoneIndex(limit), zone) << row << ": zone " << int(zone);
        EXPECT_EQ(meter->getZoneIndex(std::nextafter(limit, 200.f)), zone + 1)
            << row << ": zone " << int(zone);
    }

    // With peaks shown, a click on any bar meter leaves its peak: the meters take no mouse.
    void expectClicksKeepPeaks(const std::vector<int>& meters)
    {
        LoudnessReadings readings;
        readings.maxMomentary = readings.momentary = -10.f;
        readings.maxShortTerm = readings.shortTerm = -12.f;
        for (int k = 0; k < numChannels; k++)
            readings.truePeakHold[k] = readings.truePeakLevel[k] = amplitudeOf(-3.f);
        show(readings);
        for (int index : meters)
        {
            CVUMeter* meter = viewAs<CVUMeter>(index);
            const float peak = meter->getPeak();
            ASSERT_GT(peak, -20.f) << index;
            clickOn(index);
            harness.idle();
            EXPECT_EQ(meter->getPeak(), peak) << index;
        }
    }

    // Hosts automate from their audio thread: parameter changes from a second thread while
    // this one idles, takes readings and paints.
    void automateWhileIdling()
    {
        engine().readings.history.assign(600, -20.f);
        std::atomic<bool> stop{false};
        AudioEffect* plugin = harness.plugin();
        std::thread automation([plugin, &stop] {
            for (int i = 0; !stop; i++)
                plugin->setParameter(i % numParams, float(i % 9) / 8.f);
        });
        for (int round = 0; round < 200; round++)
        {
            engine().deliver(engine().readings);
            harness.idle();
            harness.paint();
        }
        stop = true;
        automation.join();
        harness.idle();
    }

    EditorHarness harness;
    std::unique_ptr<RecordingDrawContext> drawing;
    SinePlayer player{numChannels, 44100.0};
};

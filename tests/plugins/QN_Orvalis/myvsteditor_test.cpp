// QN_Orvalis's editor: the editor pattern, every control at its place and its way to the
// host, the graph modes, and the read-outs for what the engine reports.
#include "editorharness.h"
#include "editorpattern.h"
#include "loudnesseditortest.h"

#include "myvsteditor.h"
#include "myvstplugin.h"
#include "orvalisview.h"

#include "myoptionmenu.h"
#include "vumeter.h"

#include "vstgui/buttons.h"
#include "vstgui/cairo/cairopainter.h"
#include "vstgui/paramdisplay.h"

#include "cairocleanup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

// The shared editor pattern runs for this plug-in with its name, its 600 by 398 window, its
// version text and its help page.
INSTANTIATE_TEST_SUITE_P(Orvalis, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Orvalis", 600, 398, "QN_Orvalis v2.8.7 ",
                                                             "QN_Orvalis.html"}));

namespace
{
// The window's views in the order they join it, after background, version and info button.
enum View
{
    // Indices 0 to 2 are the background, the version and the info button. Each name below counts
    // on by one, so the channel meters start at 18.
    kMomentaryMeter = 3,
    kShortTermMeter,
    kIntegratedLabel,
    kRangeLabel,
    kRangeHighLabel,
    kRangeLowLabel,
    kTruePeakLabel,
    kPlrLabel,
    kScaleMenu,
    kChannelMenu,
    kHistoryView,
    kStartSwitch,
    kSyncSwitch,
    kResetButton,
    kGraphMenu,
    kFirstChannelMeter,
    // The time label follows the six channel meters (18 to 23), at 24.
    kTimeLabel = kFirstChannelMeter + 6,
    kRelativeGateLabel,
    kAbsoluteGateLabel,
    // kNumViews is 27, the number of views the frame holds once the window is open.
    kNumViews
};

const std::vector<int> kChannelMeters = {kFirstChannelMeter,     kFirstChannelMeter + 1,
                                         kFirstChannelMeter + 2, kFirstChannelMeter + 3,
                                         kFirstChannelMeter + 4, kFirstChannelMeter + 5};
// The loudness meters, then the channel meters.
const std::vector<int> kBarMeters = [] {
    // The order here is the order of meterPeaks() and of the state compared across graph modes.
    std::vector<int> meters = {kMomentaryMeter, kShortTermMeter};
    meters.insert(meters.end(), kChannelMeters.begin(), kChannelMeters.end());
    return meters;
}();

// Green marks an integrated loudness within the target's tolerance, red one above it, and the pale
// colour one below it.
const CColor kGreen(0, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kBelowTarget(220, 250, 147, 255);
// The history's level bands, from the lowest.
const CColor kHistoryBands[] = {CColor(13, 88, 13, 255), CColor(62, 110, 14, 255),
                                CColor(110, 74, 14, 255), CColor(110, 14, 14, 255)};

using OrvalisWindowTest =
    LoudnessEditorTest<Orvalis::CMyVSTPlugin, Orvalis::kNumChannels, Orvalis::kNumParams>;

// By default the window is built with createScripted, unlike OrvalisMeasuringTest, which runs on
// the plug-in's own engine.
class OrvalisEditorTest : public OrvalisWindowTest
{
protected:
    explicit OrvalisEditorTest(EditorHarness::Factory factory = createScripted)
        : OrvalisWindowTest(factory)
    {
    }
    COrvalisView* history() { return viewAs<COrvalisView>(kHistoryView); }
    // The history's loudness labels, bottom to top: signed, unlike its time labels.
    std::vector<std::string> historyLabels()
    {
        std::vector<std::string> texts;
        // Each call repaints the whole frame into drawing, so the labels reflect the last show()
        // or hostSets().
        drawing = harness.paintAll();
        for (const DrawOp& op : drawing->opsOf(history()))
            if (op.kind == DrawOp::Text && (op.text[0] == '+' || op.text[0] == '-'))
                texts.push_back(op.text);
        return texts;
    }
    // The history's filled rectangles in the colours of its bands, as drawn.
    std::vector<DrawOp> historyBands()
    {
        std::vector<DrawOp> bands;
        drawing = harness.paintAll();
        // Every filled rectangle is checked against the four band colours. The colours all differ,
        // so an operation can match only one of them, and the bands come out in drawing order.
        for (const DrawOp& op : drawing->opsOf(history()))
            for (const CColor& color : kHistoryBands)
                if (op.kind == DrawOp::Rect && op.style == kDrawFilled && op.fillColor == color)
                    bands.push_back(op);
        return bands;
    }
    std::vector<float> meterPeaks()
    {
        std::vector<float> peaks;
        for (int meter : kBarMeters)
            peaks.push_back(viewAs<CVUMeter>(meter)->getPeak());
        return peaks;
    }
};

// The colour of an opaque pixel (cairo premultiplies only what is translucent).
CColor colorAt(cairo_surface_t* picture, const CPoint& where)
{
    // Rows lie stride bytes apart and each pixel takes 4 bytes. Read as one native 32-bit word,
    // cairo's ARGB32 holds alpha in the top byte, so 0xFF00FF00 is opaque green.
    const unsigned char* row = cairo_image_surface_get_data(picture) +
                               int(where.y) * cairo_image_surface_get_stride(picture);
    uint32_t argb;
    std::memcpy(&argb, row + 4 * int(where.x), 4);
    return CColor(argb >> 16 & 255, argb >> 8 & 255, argb & 255, argb >> 24);
}

// The window with its graph modes open to a test, for the modes no host value reaches.
class GraphModeEditor : public Orvalis::CMyVSTEditor
{
public:
    using Orvalis::CMyVSTEditor::applyGraphMode;
    using Orvalis::CMyVSTEditor::CMyVSTEditor;
};

AudioEffect* createWithGraphModes(audioMasterCallback audioMaster)
{
    AudioEffect* effect = OrvalisWindowTest::createScripted(audioMaster);
    // The effect's own editor is deleted and a GraphModeEditor is built in its place. An
    // AEffGUIEditor attaches itself to the effect it is constructed for, so the result of new is
    // not kept here.
    delete effect->getEditor();
    new GraphModeEditor(effect);
    return effect;
}

class GraphModeTest : public OrvalisEditorTest
{
protected:
    // This fixture differs from OrvalisEditorTest only in its factory, which leaves the graph
    // modes open to apply().
    GraphModeTest() : OrvalisEditorTest(createWithGraphModes) {}
    void apply(uint8_t mode)
    {
        // This passes a raw mode number straight to the editor, including numbers that no menu
        // entry or host value produces.
        static_cast<GraphModeEditor*>(harness.editor())->applyGraphMode(mode);
    }
};

// The window on the plug-in's own engine.
class OrvalisMeasuringTest : public OrvalisWindowTest
{
protected:
    // createEffectInstance builds the real plug-in, so the read-outs come from audio that is
    // actually measured.
    OrvalisMeasuringTest() : OrvalisWindowTest(createEffectInstance) {}
};
// These are namespace-level names for tests that build their own harness, such as
// OpeningShowsTheStoredSwitchesAndScale.
const auto createScripted = OrvalisEditorTest::createScripted;
using Scripted = OrvalisEditorTest::Scripted;
} // namespace

TEST_F(OrvalisEditorTest, EveryControlLiesAtItsRectangle)
{
    // Each entry gives a view index, its type, its rectangle and its tag, where -1 means the view
    // reports nothing. The tags are the parameter numbers: scale 0, start 1, reset 2, sync 3,
    // channels 4, graph 5.
    expectPlaces({
        {kMomentaryMeter, &typeid(CVUMeter), CRect(228, 48, 268, 325), -1},
        {kShortTermMeter, &typeid(CVUMeter), CRect(274, 48, 314, 325), -1},
        {kIntegratedLabel, &typeid(CTextLabel), CRect(95, 114, 182, 142), -1},
        {kRangeLabel, &typeid(CTextLabel), CRect(95, 161, 182, 189), -1},
        {kRangeHighLabel, &typeid(CTextLabel), CRect(149, 187, 181, 198), -1},
        {kRangeLowLabel, &typeid(CTextLabel), CRect(96, 187, 128, 198), -1},
        {kTruePeakLabel, &typeid(CTextLabel), CRect(95, 208, 182, 236), -1},
        {kPlrLabel, &typeid(CTextLabel), CRect(149, 234, 181, 245), -1},
        {kScaleMenu, &typeid(CMyOptionMenu), CRect(27, 48, 187, 66), 0},
        {kChannelMenu, &typeid(CMyOptionMenu), CRect(27, 86, 187, 104), 4},
        {kHistoryView, &typeid(COrvalisView), CRect(213, 26, 586, 353), -1},
        {kStartSwitch, &typeid(COnOffButton), CRect(41, 325, 71, 344), 1},
        {kSyncSwitch, &typeid(COnOffButton), CRect(91, 325, 121, 344), 3},
        {kResetButton, &typeid(CKickButton), CRect(141, 325, 171, 344), 2},
        {kGraphMenu, &typeid(CMyOptionMenu), CRect(462, 8, 586, 23), 5},
        {kFirstChannelMeter, &typeid(CVUMeter), CRect(335, 48, 371, 325), -1},
        {kFirstChannelMeter + 1, &typeid(CVUMeter), CRect(375, 48, 411, 325), -1},
        {kFirstChannelMeter + 2, &typeid(CVUMeter), CRect(415, 48, 451, 325), -1},
        {kFirstChannelMeter + 3, &typeid(CVUMeter), CRect(455, 48, 491, 325), -1},
        {kFirstChannelMeter + 4, &typeid(CVUMeter), CRect(495, 48, 531, 325), -1},
        {kFirstChannelMeter + 5, &typeid(CVUMeter), CRect(535, 48, 571, 325), -1},
        {kTimeLabel, &typeid(CTextLabel), CRect(27, 272, 187, 292), -1},
        {kRelativeGateLabel, &typeid(CTextLabel), CRect(149, 140, 181, 151), -1},
        {kAbsoluteGateLabel, &typeid(CTextLabel), CRect(96, 140, 128, 151), -1},
    },
                 kNumViews);
    EXPECT_FALSE(history()->isVisible()) << "the meters show in the first graph mode";
    // The gate labels carry fixed texts; only their colour changes with the measurement (see
    // TheGatesAreBrightWhileTheLoudnessLiesBelowThem).
    EXPECT_EQ(textAt(kRelativeGateLabel), "G10");
    EXPECT_EQ(textAt(kAbsoluteGateLabel), "G70");
}

TEST_F(OrvalisEditorTest, EachMenuOffersItsEntriesAndReportsThePickedOneToTheHost)
{
    struct Case
    {
        int index;
        int32_t entries;
        const char* first;
        const char* last;
        int32_t pick;
        VstInt32 parameter;
        float reported;
    };
    // The reported value is pick / (entries - 1): 7/11 for the scale, 1/2 for the channels and 3/7
    // for the graph.
    const Case cases[] = {
        {kScaleMenu, 12, "LUFS EBU R128", "LU K16v2d(-16 LUFS)", 7, 0, 7.f / 11.f},
        {kChannelMenu, 3, "Auto 2.0 / 5.1", "5.1 surround", 1, 4, 0.5f},
        {kGraphMenu, 8, "VU+peak hold", "SL - 60min", 3, 5, 3.f / 7.f},
    };
    for (const Case& c : cases)
    {
        CMyOptionMenu* menu = viewAs<CMyOptionMenu>(c.index);
        ASSERT_EQ(menu->getNbEntries(), c.entries);
        EXPECT_STREQ(menu->getEntry(0), c.first);
        EXPECT_STREQ(menu->getEntry(c.entries - 1), c.last);
        EXPECT_EQ(menu->getStyle(), kCheckStyle);
        const int32_t pick = c.pick;
        // The chooser stands in for the popup, so a click acts as if the user had picked entry
        // pick.
        COptionMenu::popupChooser = [pick](COptionMenu*) { return pick; };
        harness.host.clear();
        clickOn(c.index);
        EXPECT_EQ(harness.host.automatedValues(c.parameter), std::vector<float>{c.reported})
            << menu->getEntry(pick);
        harness.idle();
        EXPECT_EQ(menu->getCurrentIndex(), pick) << "the echo leaves the pick";
    }
}

TEST_F(OrvalisEditorTest, TheChannelMenuShowsTheHostsChannelModeAndEachProgramsOwn)
{
    CMyOptionMenu* menu = viewAs<CMyOptionMenu>(kChannelMenu);
    // For 1.0 the channel menu shows its last entry; for 0.5 it shows the middle one.
    harness.hostSets(4, 1.f);
    EXPECT_STREQ(menu->getCurrent(), "5.1 surround");
    harness.hostSets(4, 0.5f);
    EXPECT_STREQ(menu->getCurrent(), "2.0 stereo");
    // Program 1 keeps the default; program 0 what the host set in it.
    const std::pair<VstIntPtr, const char*> programs[] = {{1, "Auto 2.0 / 5.1"},
                                                          {0, "2.0 stereo"}};
    for (const auto& [program, entry] : programs)
    {
        // Switching programs must bring each program's stored channel mode back into the menu.
        harness.dispatch(effSetProgram, 0, program);
        harness.idle();
        EXPECT_STREQ(menu->getCurrent(), entry) << "program " << program;
    }
}

TEST_F(OrvalisEditorTest, StartSyncAndResetReachTheHost)
{
    struct Case
    {
        int index;
        VstInt32 parameter;
        std::vector<float> reported;
    };
    // A kick button reports a press and then its release, hence 1 and then 0 for Reset.
    const Case cases[] = {
        {kStartSwitch, 1, {0.f}}, // measuring runs by default: a click stops it
        {kSyncSwitch, 3, {1.f}},
        {kResetButton, 2, {1.f, 0.f}},
    };
    for (const Case& c : cases)
    {
        harness.host.clear();
        clickOn(c.index);
        EXPECT_EQ(harness.host.automatedValues(c.parameter), c.reported) << c.parameter;
    }
    EXPECT_EQ(harness.plugin()->getParameter(1), 0.f);
    EXPECT_EQ(harness.plugin()->getParameter(3), 1.f);
    EXPECT_EQ(harness.plugin()->getParameter(2), 0.f) << "Reset returns to 0";
}

TEST_F(OrvalisEditorTest, TheSwitchesShowOnForTheValuesThePluginActsOnAsOn)
{
    // Each pair is a host value and the switch state it shows. Only values above 0.5 count as on,
    // so 0.5 itself is off, 7 is on and NaN is off.
    const float cases[][2] = {{0.f, 0.f}, {0.5f, 0.f}, {0.51f, 1.f}, {1.f, 1.f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.f}, {7.f, 1.f}};
    for (const auto& c : cases)
    {
        harness.hostSets(1, c[0]);
        harness.hostSets(3, c[0]);
        EXPECT_EQ(viewAs<COnOffButton>(kStartSwitch)->getValue(), c[1]) << c[0];
        EXPECT_EQ(viewAs<COnOffButton>(kSyncSwitch)->getValue(), c[1]) << c[0];
    }
}

TEST(OrvalisEditor, OpeningShowsTheStoredSwitchesAndScale)
{
    EditorHarness harness(createScripted);
    // These values are stored before the window exists, so opening must read them from the
    // plug-in. 4/11 selects scale row 4.
    harness.plugin()->setParameter(1, 0.f);
    harness.plugin()->setParameter(3, 1.f);
    harness.plugin()->setParameter(0, 4.f / 11.f);
    harness.open();
    CFrame* frame = harness.frame();
    EXPECT_EQ(dynamic_cast<COnOffButton*>(frame->getView(kStartSwitch))->getValue(), 0.f);
    EXPECT_EQ(dynamic_cast<COnOffButton*>(frame->getView(kSyncSwitch))->getValue(), 1.f);
    EXPECT_STREQ(dynamic_cast<CMyOptionMenu*>(frame->getView(kScaleMenu))->getCurrent(),
                 "LKFS ATSC A/85");
}

TEST_F(OrvalisEditorTest, GraphModesShowTheMetersOrTheHistoryOverItsWindow)
{
    struct Case
    {
        float value;
        bool history;
        bool peakHold;
        float window;
        const char* entry;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seven times the value gives the entry: 2/7 is the 30 s window, up to 1.0 for 60 minutes. 1/7
    // is plain VU, without peak hold.
    const Case cases[] = {
        {2.f / 7.f, true, true, 30.f, "SL - 30s"},
        {3.f / 7.f, true, true, 60.f, "SL - 1min"},
        {4.f / 7.f, true, true, 300.f, "SL - 5min"},
        {5.f / 7.f, true, true, 600.f, "SL - 10min"},
        {6.f / 7.f, true, true, 1800.f, "SL - 30min"},
        {1.f, true, true, 3600.f, "SL - 60min"},
        {1.f / 7.f, false, false, 0.f, "VU"},
        {0.f, false, true, 0.f, "VU+peak hold"},
        {1.5f, true, true, 3600.f, "SL - 60min"}, // a host's value beyond the range is limited
        {-0.5f, false, true, 0.f, "VU+peak hold"},
        {nan, false, true, 0.f, "VU+peak hold"},
    };
    // 2 hours of history: every window is full.
    LoudnessReadings readings;
    // At ten entries a second, 72000 entries are 7200 s, more than the longest 3600 s window.
    readings.history.assign(72000, -20.f);
    for (const Case& c : cases)
    {
        harness.hostSets(5, c.value);
        show(readings);
        EXPECT_EQ(history()->isVisible(), c.history) << c.entry;
        EXPECT_STREQ(viewAs<CMyOptionMenu>(kGraphMenu)->getCurrent(), c.entry);
        for (int meter : kBarMeters)
        {
            CVUMeter* bar = viewAs<CVUMeter>(meter);
            EXPECT_EQ(bar->isVisible(), !c.history) << c.entry << " " << meter;
            if (!c.history)
            {
                // A meter in VU mode keeps no peak; the peak-hold mode keeps a non-zero one.
                EXPECT_EQ(bar->getPeak() != 0.f, c.peakHold) << c.entry << " " << meter;
            }
        }
        if (c.history)
        {
            // The visible span of the history matches the mode's window in seconds.
            EXPECT_FLOAT_EQ(history()->getXMax() - history()->getXMin(), c.window) << c.entry;
        }
    }
}

TEST_F(GraphModeTest, ModesBeyondTheMenuLeaveTheDisplayAsItIs)
{
    // What a graph mode decides: which group shows, the meters' peak hold, the time window.
    const auto display = [this] {
        // This captures everything a graph mode decides, so that two captures can be compared
        // whole.
        std::vector<float> state = {float(history()->isVisible()), history()->getXMin(),
                                    history()->getXMax()};
        for (int meter : kBarMeters)
        {
            state.push_back(float(viewAs<CVUMeter>(meter)->isVisible()));
            state.push_back(viewAs<CVUMeter>(meter)->getPeak());
        }
        return state;
    };
    LoudnessReadings readings;
    // 950 entries are 95 s of history.
    readings.history.assign(950, -20.f);
    // With and without peak hold, and the history over a minute.
    for (float value : {0.f, 1.f / 7.f, 3.f / 7.f})
    {
        harness.hostSets(5, value);
        show(readings);
        const std::vector<float> shown = display();
        // The menu's modes run from 0 to 7, so 8, 9 and 255 lie beyond them.
        for (uint8_t mode : {8, 9, 255})
        {
            apply(mode);
            EXPECT_EQ(display(), shown) << value << ", mode " << int(mode);
        }
    }
}

TEST_F(OrvalisEditorTest, AfterNinetyFiveSecondsTheHistoryHoldsEveryValueAndShowsTheLast30)
{
    harness.hostSets(5, 2.f / 7.f);
    LoudnessReadings readings;
    // The values rise by 0.02 LUFS from -40, ending at -40 + 949 × 0.02 = -21.02.
    for (int i = 0; i < 950; i++)
        readings.history.push_back(-40.f + 0.02f * float(i));
    readings.elapsed = 95.f;
    // Fed, every meter would take these as its level and peak.
    readings.momentary = readings.maxMomentary = -12.f;
    readings.shortTerm = readings.maxShortTerm = -14.f;
    for (int k = 0; k < Orvalis::kNumChannels; k++)
        readings.truePeakLevel[k] = readings.truePeakHold[k] = amplitudeOf(-3.f);
    show(readings);
    COrvalisView* graph = history();
    // The 30 s window ends at the newest entry: 95 - 30 = 65.
    EXPECT_FLOAT_EQ(graph->getXMin(), 65.f);
    EXPECT_FLOAT_EQ(graph->getXMax(), 95.f);
    // Entry i lies at (i + 1) × 0.1 s.
    EXPECT_FLOAT_EQ(graph->getValueAt(0.1f), readings.history[0]) << "the first value at 0.1 s";
    EXPECT_FLOAT_EQ(graph->getValueAt(95.f), readings.history[949]) << "the last at 95 s";
    EXPECT_EQ(meterPeaks(), std::vector<float>(kBarMeters.size(), -160.f))
        << "hidden meters are not fed";

    harness.hostSets(5, 1.f);
    show(readings);
    // The 60-minute window is longer than the history, so it starts at the first entry.
    EXPECT_FLOAT_EQ(graph->getXMin(), 0.1f);
    EXPECT_FLOAT_EQ(graph->getXMax(), 95.f);

    // Two hours on, the history is full; its times come from its own length.
    readings.history.assign(72000, -20.f);
    readings.elapsed = 9000.f;
    show(readings);
    // The end time comes from the 72000 entries, 7200 s, not from elapsed.
    EXPECT_FLOAT_EQ(graph->getXMax(), 7200.f);
}

TEST_F(OrvalisEditorTest, ZoomingFreezesTheHistoryAndAClickReturnsToTheNewestWindow)
{
    harness.hostSets(5, 2.f / 7.f);
    LoudnessReadings readings;
    readings.history.assign(950, -20.f);
    show(readings);
    // Dragging across the plot zooms into part of it and stops the window from following new
    // entries.
    harness.press(300, 100);
    harness.move(400, 200);
    harness.release(400, 200);
    const float zoomedMax = history()->getXMax();
    ASSERT_LT(zoomedMax, 95.f);

    readings.history.assign(1000, -20.f);
    show(readings);
    EXPECT_EQ(history()->getXMax(), zoomedMax) << "new blocks change nothing";

    // A click returns to the newest 30 s: 1000 entries end at 100 s, so the window runs from 70 to
    // 100.
    harness.click(300, 100);
    show(readings);
    EXPECT_FLOAT_EQ(history()->getXMin(), 70.f);
    EXPECT_FLOAT_EQ(history()->getXMax(), 100.f);
}

TEST_F(OrvalisEditorTest, TheMetersAndTheHistoryFollowTheScaleTheHostSets)
{
    LoudnessReadings readings;
    readings.history.assign(300, -20.f);
    for (const ShownScale& scale : kShownScales)
    {
        // normalisedScale gives the host value that selects the row.
        harness.hostSets(0, normalisedScale(scale.row));
        expectMetersOnScale(scale, {kMomentaryMeter, kShortTermMeter}, kChannelMeters);

        harness.hostSets(5, 2.f / 7.f);
        show(readings);
        EXPECT_EQ(history()->getYMin(), scale.axisMin) << scale.row;
        EXPECT_EQ(history()->getYMax(), scale.axisMax) << scale.row;
        // Its grid lines lie inside the plot, so neither end carries a label.
        EXPECT_EQ(historyLabels(),
                  labelTexts(scale.lowestLabel + scale.labelStep,
                             scale.highestLabel - scale.labelStep, scale.labelStep, "%+2.0f"))
            << scale.row;
        const std::vector<DrawOp> bands = historyBands();
        ASSERT_EQ(bands.size(), 4u) << scale.row;
        for (size_t z = 0; z < 4; z++)
        {
            EXPECT_EQ(bands[z].fillColor, kHistoryBands[z]) << scale.row;
            // Each band's top edge lies at its zone's upper limit on the history's y axis.
            EXPECT_EQ(bands[z].rect.top,
                      history()->valueToPoint(history()->getXMin(), scale.zoneLimits[z]).y)
                << scale.row << ": band " << z;
        }
        // This returns to the meters' graph mode before the next row checks them.
        harness.hostSets(5, 0.f);
    }
}

TEST_F(OrvalisEditorTest, TheHistoryIsBlackAboveTheCurveAndBandedBeneathIt)
{
    // "LUFS EBU R128", bands up to -29, -23, -17 and -5 LUFS; 30 s at a steady -20 LUFS.
    harness.hostSets(5, 2.f / 7.f);
    LoudnessReadings readings;
    readings.history.assign(300, -20.f);
    show(readings);
    // The rendered surface belongs to the test, which destroys it once the pixels are read.
    cairo_surface_t* picture = renderFrame(harness.frame());
    struct Case
    {
        float level;
        CColor color;
    };
    // Each level between grid lines and a few pixels away from the curve.
    const CColor black(0, 0, 0, 255);
    // The curve is at -20. Above it is black. Below it, -21.5 lies in the -23..-17 band, -26 in
    // the -29..-23 band and -44 under -29.
    const Case cases[] = {{-8.f, black},
                          {-14.f, black},
                          {-18.f, black},
                          {-21.5f, kHistoryBands[2]},
                          {-26.f, kHistoryBands[1]},
                          {-44.f, kHistoryBands[0]}};
    for (const Case& c : cases)
    {
        // Between the time grid's lines at 15 and 18 s.
        const CPoint where = history()->valueToPoint(16.5f, c.level);
        EXPECT_EQ(colorAt(picture, where), c.color) << c.level << " LUFS";
    }
    cairo_surface_destroy(picture);
}

TEST_F(OrvalisEditorTest, AClickOnAMeterKeepsItsPeak)
{
    expectClicksKeepPeaks(kBarMeters);
}

TEST_F(OrvalisEditorTest, TheIntegratedLoudnessIsGreenWithinTheTargetBoundsIncluded)
{
    // Each entry holds a scale row, an integrated LUFS, its text and its colour. Row 0 aims at -23
    // ±1, so -24 and -22 are still green. Row 4 aims at -24 ±2. Rows 1 and 7 add offsets of 23 and
    // 20, so -23 reads +0.0 and -20.5 reads -0.5.
    expectIntegrated(kIntegratedLabel, {
        {0, -24.0f, "-24.0", kGreen},        {0, -22.0f, "-22.0", kGreen},
        {0, -24.1f, "-24.1", kBelowTarget},  {0, -21.9f, "-21.9", kRed},
        {4, -26.0f, "-26.0", kGreen},        {4, -26.1f, "-26.1", kBelowTarget},
        {1, -23.0f, "+0.0", kGreen},         {7, -20.5f, "-0.5", kGreen},
    });
}

TEST_F(OrvalisEditorTest, TheScaleOffsetShiftsLoudnessButNotTheRangeItself)
{
    harness.hostSets(0, normalisedScale(1)); // "LU EBU +9": -23 LUFS reads 0
    LoudnessReadings readings;
    readings.integrated = -23.f;
    readings.range = 6.f;
    readings.rangeLow = -26.f;
    readings.rangeHigh = -20.f;
    show(readings);
    EXPECT_EQ(textAt(kIntegratedLabel), "+0.0");
    // A range is a difference of two loudnesses, so the offset cancels out of it. Its ends do take
    // the offset: -26 + 23 = -3 and -20 + 23 = +3.
    EXPECT_EQ(textAt(kRangeLabel), "+6.0");
    EXPECT_EQ(textAt(kRangeLowLabel), "-3.0");
    EXPECT_EQ(textAt(kRangeHighLabel), "+3.0");
    // -41..-14 LUFS labelled from -18 to +9; only the top label lies above the meter.
    const std::vector<std::string> ticks = scaleOf(kMomentaryMeter);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), "-18.0");
    EXPECT_EQ(ticks.back(), "+9.0");
    // From -18 to +9 in steps of 3 gives ten ticks.
    EXPECT_EQ(ticks.size(), 10u);

    // Default readings carry no measurement, so every loudness read-out must hide.
    readings = LoudnessReadings();
    show(readings);
    for (int label : {kIntegratedLabel, kRangeLabel, kRangeLowLabel, kRangeHighLabel})
        EXPECT_EQ(textOf(label), nullptr) << "no value yet: hidden " << label;
}

TEST_F(OrvalisEditorTest, TheTruePeakTurnsRedAboveTheScalesLimit)
{
    struct Case
    {
        int scale;
        float amplitude;
        const char* text;
        CColor color;
    };
    // No amplitude reads as exactly -1 or -2 dB in single precision: at the limit are the
    // two neighbouring readings around it.
    const Case cases[] = {
        {4, amplitudeOf(-1.5f), "-1.5", kRed},   {4, amplitudeOf(-2.f), "-2.0", kGreen},
        {4, amplitudeAbove(-2.f), "-2.0", kRed}, {0, amplitudeOf(-1.5f), "-1.5", kGreen},
        {0, amplitudeOf(-0.9f), "-0.9", kRed},   {0, amplitudeOf(-1.f), "-1.0", kGreen},
        {0, amplitudeAbove(-1.f), "-1.0", kRed}, {11, amplitudeOf(-0.5f), "-0.5", kRed},
    };
    for (const Case& c : cases)
    {
        // The true-peak limit is -2 dB on row 4 and -1 dB on rows 0 and 11.
        harness.hostSets(0, normalisedScale(c.scale));
        LoudnessReadings readings;
        readings.maxTruePeak = c.amplitude;
        show(readings);
        const DrawOp* text = textOf(kTruePeakLabel);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text) << c.scale;
        EXPECT_EQ(text->fontColor, c.color) << c.scale << ": " << c.amplitude;
    }
    // The channel meters' middle zone ends at the limit: a level below it is the second
    // zone's colour, one above it the third's.
    harness.hostSets(0, normalisedScale(4));
    LoudnessReadings readings;
    readings.truePeakLevel[0] = amplitudeOf(-2.5f);
    readings.truePeakLevel[1] = amplitudeOf(-1.5f);
    readings.truePeakLevel[2] = amplitudeOf(-2.f);
    readings.truePeakLevel[3] = amplitudeAbove(-2.f);
    show(readings);
    // The channel at -2.5 and the one reading exactly -2 get the middle zone's colour; the two
    // above the limit get red.
    EXPECT_EQ(barTopColor(kFirstChannelMeter), CColor(128, 255, 0, 96));
    EXPECT_EQ(barTopColor(kFirstChannelMeter + 1), CColor(255, 0, 0, 96));
    EXPECT_EQ(barTopColor(kFirstChannelMeter + 2), CColor(128, 255, 0, 96));
    EXPECT_EQ(barTopColor(kFirstChannelMeter + 3), CColor(255, 0, 0, 96));
}

TEST_F(OrvalisEditorTest, TheTimeReadsHoursMinutesSecondsAndTenths)
{
    EXPECT_EQ(timeText(kTimeLabel, 0.f), " 00h : 00m : 00.0s");
    EXPECT_EQ(timeText(kTimeLabel, 725.5f), " 00h : 12m : 05.5s");
    EXPECT_EQ(timeText(kTimeLabel, 3599.5f), " 00h : 59m : 59.5s");
    // 360000 s are 100 hours, and the hours field widens to three digits.
    EXPECT_EQ(timeText(kTimeLabel, 360000.f), " 100h : 00m : 00.0s");
}

TEST_F(OrvalisEditorTest, ThePeakToLoudnessRatioCarriesNoOffsetAndShowsOnlyWithTheIntegrated)
{
    struct Case
    {
        int scale;
        float truePeak;
        float integrated;
        const char* text;
    };
    // The ratio is the true peak minus the integrated loudness, both in plain dB: -3 - (-23) = 20
    // and -1 - (-14) = 13. An integrated loudness of -160 counts as none.
    const Case cases[] = {
        {0, -3.f, -23.f, "+20.0"},
        {1, -3.f, -160.f, "(hidden)"}, // no integrated loudness yet
        {1, -3.f, -23.f, "+20.0"},     // "LU EBU +9": the integrated reads +0.0
        {7, -1.f, -14.f, "+13.0"},     // "LU K20v2": the integrated reads +6.0
        {0, -160.f, -160.f, "(hidden)"},
    };
    for (const Case& c : cases)
    {
        harness.hostSets(0, normalisedScale(c.scale));
        LoudnessReadings readings;
        readings.maxTruePeak = amplitudeOf(c.truePeak);
        readings.integrated = c.integrated;
        show(readings);
        EXPECT_EQ(textAt(kPlrLabel), c.text) << c.scale << ": " << c.integrated;
    }
}

TEST_F(OrvalisEditorTest, TheGatesAreBrightWhileTheLoudnessLiesBelowThem)
{
    LoudnessReadings readings;
    readings.belowRelativeGate = true;
    show(readings);
    // Full alpha marks the gate the loudness is under; alpha 80 marks the other.
    EXPECT_EQ(textOf(kRelativeGateLabel)->fontColor, CColor(194, 250, 5, 255));
    EXPECT_EQ(textOf(kAbsoluteGateLabel)->fontColor, CColor(194, 250, 5, 80));
    readings.belowRelativeGate = false;
    readings.belowAbsoluteGate = true;
    show(readings);
    EXPECT_EQ(textOf(kRelativeGateLabel)->fontColor, CColor(194, 250, 5, 80));
    EXPECT_EQ(textOf(kAbsoluteGateLabel)->fontColor, CColor(194, 250, 5, 255));
}

TEST_F(OrvalisEditorTest, LevelsThatAreNoNumberLeaveTheMetersEmpty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    LoudnessReadings readings;
    readings.momentary = nan;
    readings.shortTerm = inf;
    // Each of the six channels gets one of these values. None of them is a positive amplitude the
    // meter's scale reaches, so no bar may appear.
    const float amplitudes[] = {0.f, -1.f, nan, inf, 1e-8f, -inf};
    for (int k = 0; k < 6; k++)
        readings.truePeakLevel[k] = readings.truePeakHold[k] = amplitudes[k];
    show(readings);
    drawing = harness.paintAll();
    for (int meter : kBarMeters)
        for (const DrawOp& op : drawing->opsOf(view(meter)))
            EXPECT_FALSE(op.kind == DrawOp::Rect && op.style == kDrawFilled)
                << "a bar in meter " << meter;
}

TEST_F(OrvalisMeasuringTest, ResetWithTheTransportStoppedClearsPeaksAndHidesTheTotalsAtOnce)
{
    // Five seconds of audio are measured so there are totals for the reset to clear.
    play(5.0);
    harness.idle();
    EXPECT_EQ(textAt(kTimeLabel), " 00h : 00m : 05.0s");
    expectResetAtOnce({kResetButton,
                       {kIntegratedLabel, kRangeLabel, kPlrLabel},
                       {kMomentaryMeter, kShortTermMeter, kFirstChannelMeter},
                       {kTimeLabel, kTruePeakLabel}});
    // The next block comes from the cleared engine.
    play(0.2);
    harness.idle();
    // After the reset the time counts again from zero, so only the new 0.2 s shows.
    EXPECT_EQ(textAt(kTimeLabel), " 00h : 00m : 00.2s");
}

TEST_F(OrvalisMeasuringTest, AResetAskedWhileTheWindowIsClosedShowsInEachWindowOpenedBeforeAudio)
{
    expectResetShownOnOpening({kResetButton,
                               {kIntegratedLabel, kRangeLabel, kPlrLabel},
                               kBarMeters,
                               {}});
}

TEST_F(OrvalisMeasuringTest, AWindowOpenedAgainOrAProgramChosenShowsTheMeasurementItHolds)
{
    // These are every view that shows a measurement, including the bar meters.
    std::vector<int> readouts = {kIntegratedLabel,   kRangeLabel,        kRangeHighLabel,
                                 kRangeLowLabel,     kTruePeakLabel,     kPlrLabel,
                                 kTimeLabel,         kRelativeGateLabel, kAbsoluteGateLabel,
                                 kHistoryView};
    readouts.insert(readouts.end(), kBarMeters.begin(), kBarMeters.end());
    struct Case
    {
        std::vector<std::pair<VstInt32, float>> stop;
        std::vector<std::pair<VstInt32, float>> display;
    };
    // Each case stops measuring in its own way, by Process off or by Sync on with the transport
    // standing; the last also switches to the history.
    const Case cases[] = {
        {{{LoudnessMeter::kProcess, 0.f}}, {}},
        {{{LoudnessMeter::kHostSync, 1.f}}, {}}, // the host's transport stands
        {{{LoudnessMeter::kProcess, 0.f}}, {{LoudnessMeter::kGraphMode, 2.f / 7.f}}},
    };
    for (const Case& c : cases)
        expectMeasurementKept(c.stop, readouts, c.display);
}

TEST_F(OrvalisMeasuringTest, ThePeakToLoudnessRatioShowsOnlyBesideAnIntegratedLoudness)
{
    // Minus infinity dBFS is silence, which never gives an integrated loudness.
    const double silence = -std::numeric_limits<double>::infinity();
    struct Step
    {
        const char* what;
        std::vector<std::pair<VstInt32, float>> parameters;
        double seconds;
        double dbfs;
        bool shown;
    };
    // The steps run in order, each from the state the one before left.
    const Step steps[] = {
        {"Sync on, the transport stopped", {{3, 1.f}}, 1.0, -20.0, false},
        {"Process off", {{3, 0.f}, {1, 0.f}}, 1.0, -20.0, false},
        {"measuring", {{1, 1.f}}, 1.0, -20.0, true},
        {"the first block after Reset", {{2, 1.f}}, 0.1, -20.0, false},
        {"silence", {{2, 1.f}}, 1.0, silence, false},
    };
    for (const Step& step : steps)
    {
        for (const auto& [index, value] : step.parameters)
            harness.hostSets(index, value);
        play(step.seconds, step.dbfs);
        harness.idle();
        EXPECT_EQ(textOf(kIntegratedLabel) != nullptr, step.shown) << step.what;
        EXPECT_EQ(textOf(kPlrLabel) != nullptr, step.shown) << step.what;
    }
}

TEST_F(OrvalisEditorTest, ParametersFromAnotherThreadWhileTheWindowIdlesAndPaints)
{
    automateWhileIdling();
    EXPECT_EQ(harness.frame()->getNbViews(), kNumViews);
}

// A host's audio thread measures and now and then resets while the pointer moves over the
// history: after each reset the engine writes its history again from the first entry, which
// the curve and the read-out under the pointer may still be reading. Under the thread
// sanitizer nothing may race.
TEST_F(OrvalisMeasuringTest, PointerOverTheHistoryWhileTheAudioThreadResetsTheMeasurement)
{
    // Four looks for each of 24 blocks make 96 rounds of idling and painting.
    constexpr int kLooksPerBlock = 4;
    constexpr int kBlocks = 24;
    harness.hostSets(LoudnessMeter::kGraphMode, 2.f / 7.f);
    AudioEffect* plugin = harness.plugin();
    const CRect graph = view(kHistoryView)->getViewSize();
    const CCoord middle = (graph.top + graph.bottom) / 2;
    // The pointer stays 10 px inside the plot's left edge and wraps within this width.
    const int across = static_cast<int>(graph.getWidth()) - 20;
    std::atomic<int> blocks{0};
    harness.idleAndPaintWhile(
        kLooksPerBlock * kBlocks,
        [this, plugin, &blocks](const std::atomic<bool>& windowDone) {
            for (int block = 0; !windowDone; block++)
            {
                // As a host's automation asks; the engine clears at its next process call.
                if (block % 3 == 0)
                    plugin->setParameter(LoudnessMeter::kReset, 1.f);
                play(0.1);
                blocks.fetch_add(1, std::memory_order_relaxed);
            }
        },
        [this, &graph, &blocks, middle, across](int round) {
            // The window looks a few times per block, however slow the audio thread runs.
            while (blocks.load(std::memory_order_relaxed) < round / kLooksPerBlock)
                std::this_thread::yield();
            // Stepping 37 px per round spreads the pointer across the plot.
            harness.move(graph.left + 10 + (round * 37) % across, middle, 0);
        });
    harness.move((graph.left + graph.right) / 2, middle, 0);
    bool readout = false;
    drawing = harness.paintAll();
    for (const DrawOp& op : drawing->opsOf(view(kHistoryView)))
        readout = readout || (op.kind == DrawOp::Text && op.text.rfind("SL: ", 0) == 0);
    EXPECT_TRUE(readout) << "the pointer's read-out shows a loudness of the history";
}

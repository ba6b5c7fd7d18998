// QN_Tessaly's editor: the editor pattern, every control at its place and its way to the
// host, and the read-outs for what the engine reports.
#include "editorpattern.h"
#include "loudnesseditortest.h"

#include "myvstplugin.h"

#include "myoptionmenu.h"
#include "vumeter.h"

#include "vstgui/buttons.h"
#include "vstgui/paramdisplay.h"

#include <gtest/gtest.h>


// The shared editor-pattern suite is run for this editor with its name, its 260 by 412 window and
// its version text.
INSTANTIATE_TEST_SUITE_P(Tessaly, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Tessaly", 260, 412, "v2.8.7 ",
                                                             nullptr}));

namespace
{
// The window's views in the order they join it, after background and version.
enum View
{
    // The count starts at 2 because the background and the version text take views 0 and 1.
    kMomentaryMeter = 2,
    kShortTermMeter,
    kShortTermLabel,
    kIntegratedLabel,
    kRangeLabel,
    kScaleMenu,
    kStartSwitch,
    kResetButton,
    kSyncSwitch,
    kLeftMeter,
    kRightMeter,
    kTimeLabel,
    kNumViews
};

const CColor kGreen(0, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);
// Colour of the integrated read-out below the target range.
const CColor kBelowTarget(220, 250, 147, 255);

using TessalyEditorTest =
    LoudnessEditorTest<Tessaly::CMyVSTPlugin, Tessaly::kNumChannels, Tessaly::kNumParams>;

// The window on the plug-in's own engine.
class TessalyMeasuringTest : public TessalyEditorTest
{
protected:
    // The base gets the plug-in's factory, so readings come from a real engine rather than from
    // values set by the test.
    TessalyMeasuringTest() : TessalyEditorTest(createEffectInstance) {}
};
} // namespace

TEST_F(TessalyEditorTest, EveryControlLiesAtItsRectangle)
{
    // The last field is the control's parameter index, or -1 for a view without a parameter.
    expectPlaces({
        {kMomentaryMeter, &typeid(CVUMeter), CRect(36, 80, 72, 278), -1},
        {kShortTermMeter, &typeid(CVUMeter), CRect(76, 80, 112, 278), -1},
        {kShortTermLabel, &typeid(CTextLabel), CRect(33, 44, 103, 62), -1},
        {kIntegratedLabel, &typeid(CTextLabel), CRect(108, 44, 158, 62), -1},
        {kRangeLabel, &typeid(CTextLabel), CRect(173, 44, 223, 62), -1},
        {kScaleMenu, &typeid(CMyOptionMenu), CRect(85, 319, 235, 335), 0},
        {kStartSwitch, &typeid(COnOffButton), CRect(56, 350, 86, 369), 1},
        {kResetButton, &typeid(CKickButton), CRect(176, 350, 206, 369), 2},
        {kSyncSwitch, &typeid(COnOffButton), CRect(116, 350, 146, 369), 3},
        {kLeftMeter, &typeid(CVUMeter), CRect(146, 80, 182, 278), -1},
        {kRightMeter, &typeid(CVUMeter), CRect(186, 80, 222, 278), -1},
        {kTimeLabel, &typeid(CTextLabel), CRect(82, 307, 172, 318), -1},
    },
                 kNumViews);
    CMyOptionMenu* menu = viewAs<CMyOptionMenu>(kScaleMenu);
    ASSERT_EQ(menu->getNbEntries(), 12);
    EXPECT_STREQ(menu->getEntry(11), "LU K16v2d(-16 LUFS)");
    EXPECT_EQ(menu->getHoriAlign(), kLeftText);
}

TEST_F(TessalyEditorTest, TheMenuAndTheButtonsReachTheHost)
{
    struct Case
    {
        int index;
        VstInt32 parameter;
        std::vector<float> reported;
    };
    // Menu entry 7 is reported as 7/11. The start switch, clicked from on, reports 0, and the sync
    // switch reports 1. The reset button reports 1 and then 0, because it acts only while pressed.
    const Case cases[] = {
        {kScaleMenu, 0, {7.f / 11.f}},
        {kStartSwitch, 1, {0.f}},
        {kSyncSwitch, 3, {1.f}},
        {kResetButton, 2, {1.f, 0.f}},
    };
    // The static hook stands in for the interactive popup and always picks entry 7.
    COptionMenu::popupChooser = [](COptionMenu*) { return 7; };
    for (const Case& c : cases)
    {
        // Recorded automation is cleared, so each case sees only the values its own click sent.
        harness.host.clear();
        clickOn(c.index);
        EXPECT_EQ(harness.host.automatedValues(c.parameter), c.reported) << c.parameter;
    }
    // The editor takes the parameters back on idle, and only after that do the controls show them.
    harness.idle();
    EXPECT_STREQ(viewAs<CMyOptionMenu>(kScaleMenu)->getCurrent(), "LU K20v2 (-20 LUFS)");
    EXPECT_EQ(viewAs<COnOffButton>(kStartSwitch)->getValue(), 0.f);
    EXPECT_EQ(viewAs<COnOffButton>(kSyncSwitch)->getValue(), 1.f);
}

TEST_F(TessalyEditorTest, TheScaleOffsetShiftsTheShortTermAndIntegratedLoudness)
{
    harness.hostSets(0, normalisedScale(1)); // "LU EBU +9": -23 LUFS reads 0
    LoudnessReadings readings;
    readings.shortTerm = -20.f;
    readings.integrated = -23.f;
    readings.range = 4.f;
    // On scale 1 the offset is +23, so -20 reads +3.0 and -23 reads +0.0. The range is a
    // difference and is shown without an offset.
    show(readings);
    EXPECT_EQ(textAt(kShortTermLabel), "+3.0");
    EXPECT_EQ(textAt(kIntegratedLabel), "+0.0");
    EXPECT_EQ(textAt(kRangeLabel), "+4.0");
    const std::vector<std::string> ticks = scaleOf(kShortTermMeter);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), "-18.0");
    EXPECT_EQ(ticks.back(), "+9.0");

    // Without values the totals hide; the short-term loudness always shows.
    show(LoudnessReadings());
    EXPECT_EQ(textOf(kIntegratedLabel), nullptr);
    EXPECT_EQ(textOf(kRangeLabel), nullptr);
    // The short-term label keeps its text even when no reading is set.
    EXPECT_EQ(textAt(kShortTermLabel), "-137.0");
}

TEST_F(TessalyEditorTest, TheMetersFollowTheScaleTheHostSets)
{
    for (const ShownScale& scale : kShownScales)
    {
        // Each row of the table is set through the host before both loudness meters and both
        // channel meters are checked.
        harness.hostSets(0, normalisedScale(scale.row));
        expectMetersOnScale(scale, {kMomentaryMeter, kShortTermMeter}, {kLeftMeter, kRightMeter});
    }
}

TEST_F(TessalyEditorTest, AClickOnAMeterKeepsItsPeak)
{
    expectClicksKeepPeaks({kMomentaryMeter, kShortTermMeter, kLeftMeter, kRightMeter});
}

TEST_F(TessalyEditorTest, TheIntegratedLoudnessIsGreenWithinTheTargetBoundsIncluded)
{
    // Each row holds a scale, an integrated value, its text and its colour. On scale 0 both
    // bounds, -24 and -22, are green, with values just below and just above taking the other two
    // colours. Scale 10 shows -10.9 with its offset as +1.1.
    expectIntegrated(kIntegratedLabel, {
        {0, -24.0f, "-24.0", kGreen}, {0, -22.0f, "-22.0", kGreen},
        {0, -24.1f, "-24.1", kBelowTarget}, {0, -21.9f, "-21.9", kRed},
        {4, -26.0f, "-26.0", kGreen}, {10, -10.9f, "+1.1", kRed},
    });
}

TEST_F(TessalyEditorTest, TheChannelMetersTurnRedAboveTheScalesTruePeakLimit)
{
    struct Case
    {
        int scale;
        float left;
        float right;
        CColor leftTop;
        CColor rightTop;
    };
    // The checked colour is the top of the bar, at alpha 96. Red means the scale's true-peak limit
    // was exceeded.
    const CColor middle(128, 255, 0, 96);
    const CColor red(255, 0, 0, 96);
    const Case cases[] = {
        {4, -2.5f, -1.5f, middle, red}, // "LKFS ATSC A/85": -2 dBTP
        {0, -1.5f, -0.5f, middle, red},
    };
    for (const Case& c : cases)
    {
        harness.hostSets(0, normalisedScale(c.scale));
        LoudnessReadings readings;
        // amplitudeOf converts the dBTP figures into the linear values the editor reads.
        readings.truePeakLevel[0] = amplitudeOf(c.left);
        readings.truePeakLevel[1] = amplitudeOf(c.right);
        show(readings);
        EXPECT_EQ(barTopColor(kLeftMeter), c.leftTop) << c.scale;
        EXPECT_EQ(barTopColor(kRightMeter), c.rightTop) << c.scale;
    }
}

TEST_F(TessalyEditorTest, TheTimeReadsHoursMinutesSecondsAndTenths)
{
    EXPECT_EQ(timeText(kTimeLabel, 725.5f), " 00:12:05.5");
    // Hours are not limited to two digits: 360000 s reads as 100 hours.
    EXPECT_EQ(timeText(kTimeLabel, 360000.f), " 100:00:00.0");
}

TEST_F(TessalyEditorTest, AHiddenWindowLeavesTheReadingsForTheFirstIdleAfterItShowsAgain)
{
    harness.window()->setVisible(false);
    LoudnessReadings readings;
    readings.elapsed = 12.5f;
    show(readings);
    // This idle runs while the window is hidden and must leave the readings untouched.
    harness.idle();
    harness.window()->setVisible(true);
    EXPECT_EQ(textAt(kTimeLabel), " 00:00:00.0") << "nothing taken while hidden";
    // The first idle after the window shows again takes over the readings held back meanwhile.
    harness.idle();
    EXPECT_EQ(textAt(kTimeLabel), " 00:00:12.5");
}

TEST_F(TessalyMeasuringTest, ResetWithTheTransportStoppedClearsPeaksAndHidesTheTotalsAtOnce)
{
    // Five seconds of audio, then an idle so the time label shows them before the reset.
    play(5.0);
    harness.idle();
    EXPECT_EQ(textAt(kTimeLabel), " 00:00:05.0");
    expectResetAtOnce({kResetButton,
                       {kIntegratedLabel, kRangeLabel},
                       {kMomentaryMeter, kShortTermMeter, kLeftMeter, kRightMeter},
                       {kTimeLabel, kShortTermLabel}});
}

TEST_F(TessalyMeasuringTest, AResetAskedWhileTheWindowIsClosedShowsInEachWindowOpenedBeforeAudio)
{
    expectResetShownOnOpening({kResetButton,
                               {kIntegratedLabel, kRangeLabel},
                               {kMomentaryMeter, kShortTermMeter, kLeftMeter, kRightMeter},
                               {}});
}

TEST_F(TessalyMeasuringTest, AWindowOpenedAgainOrAProgramChosenShowsTheMeasurementItHolds)
{
    // The measurement is stopped in two ways: by switching processing off, or by turning host sync
    // on while the transport stands.
    const std::vector<std::pair<VstInt32, float>> stops[] = {
        {{LoudnessMeter::kProcess, 0.f}},
        {{LoudnessMeter::kHostSync, 1.f}}, // the host's transport stands
    };
    for (const auto& stop : stops)
        expectMeasurementKept(stop, {kIntegratedLabel, kRangeLabel, kShortTermLabel, kTimeLabel,
                                     kMomentaryMeter, kShortTermMeter, kLeftMeter, kRightMeter});
}

TEST_F(TessalyEditorTest, ParametersFromAnotherThreadWhileTheWindowIdlesAndPaints)
{
    automateWhileIdling();
    // Parameters arriving from another thread while the editor idles and paints must not add views
    // to the frame or remove any.
    EXPECT_EQ(harness.frame()->getNbViews(), kNumViews);
}

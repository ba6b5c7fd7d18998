// QN_Ferravel's editor: the window of the editor pattern with the plot of both sources,
// which the host's values place and the user's drags, clicks and wheel turns edit.
#include "editorharness.h"
#include "editorpattern.h"
#include "hostedits.h"

#include "ferravelplot.h"
#include "myvstplugin.h"
#include "palette.h"
#include "sourcecircles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

// Pixel positions in failure messages, found by GoogleTest next to the types.
static void PrintTo(const CPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

// Rectangles print as left, top, right, bottom.
static void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

// Runs the shared editor pattern tests with this plug-in's values.
INSTANTIATE_TEST_SUITE_P(Ferravel, EditorPattern,
                         ::testing::Values(EditorPatternCase{"Ferravel", 414, 289, "QN_Ferravel v2.8.7 ",
                                                             "QN_Ferravel.html"}));

namespace
{
using namespace Ferravel;

// The plot's place in the window, over the grid drawn in the background picture.
const CRect kPlotRect(27, 21, 392, 234);
// Where the picture's grid puts azimuths -30, +30 and +55 and the elevation 0.
constexpr CCoord kLeftColumn = 118, kRightColumn = 300, kFarRightColumn = 376, kHorizon = 127;

// The bounding box of a circle, as the drawing records it for a source of that radius.
CRect circleAround(CCoord x, CCoord y, CCoord radius)
{
    return CRect(x - radius, y - radius, x + radius, y + radius);
}

class FerravelEditor : public ::testing::Test
{
protected:
    // Each test gets a fresh plug-in from createEffectInstance with its editor window already
    // open.
    FerravelEditor() : harness(createEffectInstance)
    {
        harness.open();
    }

    CFerravelPlot* plot() const
    {
        // The plot is the fourth view of the frame. dynamic_cast yields null if that view is of
        // another type, and the first test checks for that.
        return dynamic_cast<CFerravelPlot*>(harness.frame()->getView(3));
    }
    // The unit value the plug-in holds for a parameter.
    float degrees(VstInt32 index) const
    {
        // Maps the unit value onto -60..60 degrees, so 0.25 gives -30 and 0.5 gives 0.
        return -60.f + 120.f * harness.plugin()->getParameter(index);
    }

    // Both sources as the whole window draws them, left then right.
    std::vector<SourceCircle> sources()
    {
        std::vector<DrawOp> ellipses;
        // The whole window is painted, but only the ellipses that the plot drew are kept, two per
        // source.
        for (const DrawOp& op : harness.paintAll()->opsOf(plot()))
            if (op.kind == DrawOp::Ellipse)
                ellipses.push_back(op);
        return sourceCircles(ellipses);
    }

    // Every value the host was told for a parameter through automation.
    std::vector<float> automated(VstInt32 index) const
    {
        return harness.host.automatedValues(index);
    }

    EditorHarness harness;
};
} // namespace

TEST_F(FerravelEditor, ThePlotCoversThePicturesGridAndDrawsOnlyTheSources)
{
    CFerravelPlot* placement = plot();
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(harness.frame()->getNbViews(), 4);
    EXPECT_EQ(placement->getViewSize(), kPlotRect);
    EXPECT_TRUE(placement->getTransparency());
    EXPECT_EQ(placement->getBackground(), nullptr);
    EXPECT_EQ(placement->getListener(), dynamic_cast<CControlListener*>(harness.editor()));
    // -60..60 degrees both ways, from edge to edge.
    EXPECT_EQ(placement->valueToPoint(-60, 60), CPoint(27, 21));
    EXPECT_EQ(placement->valueToPoint(60, -60), CPoint(391, 233));
    EXPECT_EQ(placement->valueToPoint(0, 0), CPoint(209, kHorizon));

    // No grid, labels or frame of its own: the picture shows through.
    std::unique_ptr<RecordingDrawContext> drawn = harness.paintAll();
    const std::vector<DrawOp> ops = drawn->opsOf(placement);
    // Four ellipses: a fill and an outline for each of the two sources.
    EXPECT_EQ(ops.size(), 4u);
    for (const DrawOp& op : ops)
        EXPECT_EQ(op.kind, DrawOp::Ellipse);

    // The cross-hair follows the pointer and reads out degrees.
    harness.move(209, 60, 0);
    drawn = harness.paintAll();
    EXPECT_EQ(drawn->ops(DrawOp::Line).size(), 2u);
    EXPECT_NE(drawn->findText("0.0"), nullptr);
    EXPECT_NE(drawn->findText("+37.9"), nullptr);
}

TEST_F(FerravelEditor, TheDefaultsShowBothSourcesLevelAtThirtyDegreesNarrowAndOn)
{
    const std::vector<SourceCircle> drawn = sources();
    ASSERT_EQ(drawn.size(), 2u);
    // Width 0 draws the smallest radius, 10, at -30 and +30 degrees on the horizon.
    EXPECT_EQ(drawn[0].circle, circleAround(kLeftColumn, kHorizon, 10));
    EXPECT_EQ(drawn[1].circle, circleAround(kRightColumn, kHorizon, 10));
    EXPECT_EQ(drawn[0].fill, kFillColor);
    EXPECT_EQ(drawn[1].fill, kDataColor) << "the last parameter pulled selects the right source";
    EXPECT_EQ(drawn[0].outline, kBackColor);
    EXPECT_EQ(drawn[1].outline, kBackColor);
    EXPECT_EQ(plot()->getSelectedMarker(), 1);
}

TEST_F(FerravelEditor, TheWidthDrawsTheRadius)
{
    const struct
    {
        float width;
        CCoord radius;
    } cases[] = {{1.f, 30}, {0.5f, 20}, {0.03f, 10}, {0.f, 10}};
    for (const auto& c : cases)
    {
        // A value set by the host also selects that source, so the left one turns into the
        // selected fill.
        harness.hostSets(kWidthL, c.width);
        const std::vector<SourceCircle> drawn = sources();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].circle, circleAround(kLeftColumn, kHorizon, c.radius)) << c.width;
        EXPECT_EQ(drawn[0].fill, kDataColor) << "the source changed last is the selected one";
    }
}

TEST_F(FerravelEditor, MonoFarRightShowsTheLeftSourceAsAnOutline)
{
    // Program 7 switches the left source off and puts the right one at 55 degrees with 10 % width.
    // The plot takes the new values only at the idle.
    harness.dispatch(effSetProgram, 0, 7);
    harness.idle();
    const std::vector<SourceCircle> drawn = sources();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].circle, circleAround(kLeftColumn, kHorizon, 10));
    EXPECT_EQ(drawn[0].fill, kBackColor);
    EXPECT_EQ(drawn[0].outline, kAxisColor);
    EXPECT_EQ(drawn[1].circle, circleAround(kFarRightColumn, kHorizon, 12)) << "width 10 %";
    EXPECT_EQ(drawn[1].fill, kDataColor);
}

TEST_F(FerravelEditor, ARightClickSwitchesTheSourceOffAndALeftClickOnAgain)
{
    harness.host.clear();
    // A right click on the left source switches it off at once, both in the plug-in and in the
    // automation sent to the host.
    harness.click(kLeftColumn, kHorizon, kRButton);
    EXPECT_EQ(automated(kActiveL), std::vector<float>{0.f});
    EXPECT_EQ(harness.plugin()->getParameter(kActiveL), 0.f);
    harness.idle();
    std::vector<SourceCircle> drawn = sources();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].fill, kBackColor);
    EXPECT_EQ(drawn[0].outline, kAxisColor);

    // The second left click finds the source already on and reports nothing, so only one change to
    // 1 reaches the host.
    harness.click(kLeftColumn, kHorizon);
    harness.click(kLeftColumn, kHorizon);
    EXPECT_EQ(automated(kActiveL), (std::vector<float>{0.f, 1.f})) << "only changes are reported";
    harness.idle();
    drawn = sources();
    EXPECT_EQ(drawn[0].fill, kDataColor);
}

TEST_F(FerravelEditor, ADragReachesTheHostAsTheSourcesAzimuthAndElevation)
{
    harness.host.clear();
    // 25 pixels right of a circle of radius 10 is still within the reach of a press.
    harness.press(kLeftColumn + 25, kHorizon);
    EXPECT_EQ(plot()->getSelectedMarker(), 0);
    harness.move(209, 60);
    harness.release(209, 60);
    EXPECT_FLOAT_EQ(degrees(kAzimuthL), 0.f);
    // Row 60 is (127 - 60) / 106 × 60 ≈ 37.92 degrees, and column 209 is exactly 0.
    EXPECT_NEAR(degrees(kElevationL), 37.92f, 0.01f);
    ASSERT_EQ(automated(kAzimuthL).size(), 1u);
    ASSERT_EQ(automated(kElevationL).size(), 1u);
    // Both values changed, so there are two begin/end pairs, one around each parameter's edit.
    EXPECT_EQ(harness.host.callsWith(audioMasterBeginEdit).size(), 2u);
    EXPECT_EQ(harness.host.callsWith(audioMasterEndEdit).size(), 2u);
    EXPECT_TRUE(automated(kAzimuthR).empty() && automated(kElevationR).empty());
    harness.idle();
    const std::vector<SourceCircle> drawn = sources();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].centre(), CPoint(209, 60));
    EXPECT_EQ(drawn[0].fill, kDataColor);
}

// A host in touch mode records a drag only as one edit of each value it changes, from its
// first change to the release; a click that moves nothing is no edit a host in latch mode
// would record, and a window closed during the drag still ends the edits.
TEST_F(FerravelEditor, ADragIsOneEditOfTheSourcesAzimuthAndOneOfItsElevation)
{
    const struct
    {
        const char* what;
        std::function<void(EditorHarness&)> gesture;
        const char* azimuth;
        const char* elevation;
    } cases[] = {
        {"a drag up and right, then along",
         [](EditorHarness& h) {
             h.press(kLeftColumn, kHorizon);
             h.move(150, 60);
             h.move(209, 60);
             h.release(209, 60);
         },
         "begin automate automate end", "begin automate end"},
        {"a press released without moving", [](EditorHarness& h) { h.click(209, 60); }, "",
         ""},
        {"a window closed during a drag",
         [](EditorHarness& h) {
             h.press(209, 60);
             h.move(180, 80);
             h.close();
         },
         "begin automate end", "begin automate end"},
    };
    for (const auto& c : cases)
    {
        harness.host.clear();
        c.gesture(harness);
        EXPECT_EQ(editsOf(harness.host.calls, kAzimuthL), c.azimuth) << c.what;
        EXPECT_EQ(editsOf(harness.host.calls, kElevationL), c.elevation) << c.what;
        EXPECT_EQ(editsOf(harness.host.calls, kAzimuthR), "") << c.what;
    }
}

TEST_F(FerravelEditor, APressBeyondThirtyPixelsTakesNoSource)
{
    harness.host.clear();
    // 31 pixels from the nearest centre is beyond the reach, so nothing is selected and the host
    // hears nothing at all.
    harness.press(kLeftColumn + 31, kHorizon);
    harness.move(209, 60);
    harness.release(209, 60);
    EXPECT_EQ(plot()->getSelectedMarker(), -1);
    EXPECT_TRUE(harness.host.calls.empty());
}

TEST_F(FerravelEditor, ADraggedSourceSettlesOnTheHorizonWithinSixPixels)
{
    const struct
    {
        CCoord below;
        bool level;
    } cases[] = {{5, true}, {-5, true}, {6, false}, {-6, false}};
    for (const auto& c : cases)
    {
        harness.press(kRightColumn, kHorizon);
        harness.move(kRightColumn, 60);
        harness.move(kRightColumn, kHorizon + c.below);
        harness.release(kRightColumn, kHorizon + c.below);
        harness.idle();
        EXPECT_EQ(degrees(kElevationR) == 0.f, c.level) << c.below;
        EXPECT_EQ(plot()->getMarkerPoint(1).y, c.level ? kHorizon : kHorizon + c.below);
        // The host puts the elevation back at 0 degrees before the next case.
        harness.hostSets(kElevationR, 0.5f);
    }
}

TEST_F(FerravelEditor, TheWheelWidensTheSelectedSource)
{
    harness.host.clear();
    // The right source is the default selection. Each wheel step of 1 adds 0.05 width, so two
    // steps give 0.1, which draws radius 10 + 20 × 0.1 = 12.
    harness.wheel(kRightColumn, kHorizon, 1.f);
    harness.wheel(kRightColumn, kHorizon, 1.f);
    EXPECT_FLOAT_EQ(harness.plugin()->getParameter(kWidthR), 0.1f);
    EXPECT_EQ(automated(kWidthR).size(), 2u);
    harness.idle();
    std::vector<SourceCircle> drawn = sources();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].radius(), 12);

    // Five steps down from 0.1 would go below zero, so the width stops at 0.
    harness.wheel(kRightColumn, kHorizon, -5.f);
    EXPECT_EQ(harness.plugin()->getParameter(kWidthR), 0.f) << "never below no width";
}

TEST_F(FerravelEditor, HostValuesOutsideTheRangesShowWhatThePluginRuns)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        VstInt32 index;
        float value;
        CPoint centre;
        CCoord radius;
        bool on;
    } cases[] = {
        // Sources stop at 60 degrees, at the plot's edges.
        {kAzimuthL, 3.f, {391, kHorizon}, 10, true},
        {kAzimuthL, -2.f, {27, kHorizon}, 10, true},
        {kAzimuthL, kNaN, {27, kHorizon}, 10, true},
        {kElevationL, 3.f, {kLeftColumn, 21}, 10, true},
        {kElevationL, -std::numeric_limits<float>::infinity(), {kLeftColumn, 233}, 10, true},
        {kWidthL, 3.f, {kLeftColumn, kHorizon}, 30, true},
        {kWidthL, -2.f, {kLeftColumn, kHorizon}, 10, true},
        {kWidthL, kNaN, {kLeftColumn, kHorizon}, 10, true},
        // A switch is on above one half, as the processor takes it.
        {kActiveL, 0.5f, {kLeftColumn, kHorizon}, 10, false},
        {kActiveL, 0.51f, {kLeftColumn, kHorizon}, 10, true},
        {kActiveL, kNaN, {kLeftColumn, kHorizon}, 10, false},
        {kActiveL, 7.f, {kLeftColumn, kHorizon}, 10, true},
    };
    // Defaults for the left source's four parameters in index order, used to undo each case before
    // the next one. They are indexed by the case's own parameter index.
    const float defaults[] = {0.25f, 0.5f, 1.f, 0.f};
    for (const auto& c : cases)
    {
        harness.hostSets(c.index, c.value);
        const std::vector<SourceCircle> drawn = sources();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].centre(), c.centre) << c.index << " " << c.value;
        EXPECT_EQ(drawn[0].radius(), c.radius) << c.index << " " << c.value;
        EXPECT_EQ(drawn[0].outline == kAxisColor, !c.on) << c.index << " " << c.value;
        harness.hostSets(c.index, defaults[c.index]);
    }
}

TEST_F(FerravelEditor, HostChangesFromAnotherThreadReachThePlotAtTheIdles)
{
    AEffect* record = harness.plugin()->getAeffect();
    constexpr int kChanges = 4000;
    // Another thread sets parameters 4001 times in turn while the harness idles and paints, so the
    // plot must pick up the values across threads.
    harness.idleAndPaintWhile(200, [record](const std::atomic<bool>&) {
        for (int i = 0; i <= kChanges; i++)
            record->setParameter(record, i % kNumParams, float(i % 101) / 100.f);
    });
    // The last value each parameter was given.
    for (VstInt32 index = 0; index < kNumParams; index++)
    {
        // The last i up to kChanges with i % kNumParams == index. With eight parameters and index
        // 3: 4000 - 3997 % 8 = 3995, and 3995 % 101 = 56, so the value is 0.56.
        int last = kChanges - (kChanges - index) % kNumParams;
        const float value = float(last % 101) / 100.f;
        EXPECT_EQ(harness.plugin()->getParameter(index), value) << index;
    }
    // After the idles, the plot's markers hold exactly what the plug-in holds.
    EXPECT_FLOAT_EQ(plot()->getMarkerX(0), harness.plugin()->getParameter(kAzimuthL));
    EXPECT_FLOAT_EQ(plot()->getMarkerY(1), harness.plugin()->getParameter(kElevationR));
    EXPECT_FLOAT_EQ(plot()->getMarkerSize(1), harness.plugin()->getParameter(kWidthR));
    EXPECT_FLOAT_EQ(plot()->getMarkerActive(0), harness.plugin()->getParameter(kActiveL));
}

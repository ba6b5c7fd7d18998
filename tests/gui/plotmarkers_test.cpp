// Tests of CPlotAxes's markers: adding, parameter binding and selection, clicks, drags with
// snapping, fine mode and axis locks, the wheel, the report order, the cross-hair read-out
// and how markers are drawn.
#include "controlframe.h"
#include "recordinglistener.h"

#include "palette.h"
#include "plotaxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
// Subclass used only to make three protected members of CPlotAxes readable by the tests; the
// plot's fourth constructor argument is always null here.
class MarkerPlot : public CPlotAxes
{
public:
    MarkerPlot(const CRect& size, CControlListener* listener, int32_t selectionTag)
        : CPlotAxes(size, listener, selectionTag, nullptr)
    {
    }
    using CPlotAxes::lastMousePoint;
    using CPlotAxes::mouseDownPoint;
    using CPlotAxes::mouseInside;
};

// Passes every report back as the editor does: through the plug-in into the plot.
class EchoListener : public RecordingListener
{
public:
    // Records the report first and then echoes it into the plot, so the plot's later behaviour
    // builds on the value it reported: a wheel step from 0.5 stores 0.55, and a Shift step after
    // it starts from that 0.55.
    void valueChanged(CControl* control) override
    {
        RecordingListener::valueChanged(control);
        // With plot cleared, nothing is echoed, and a marker's stored value comes from the plot's
        // own handling alone.
        if (plot)
            plot->setMarkerParameter(control->getTag(), control->getValue());
    }
    // Not owned; points at the fixture's plot once the fixture has finished constructing.
    CPlotAxes* plot = nullptr;
};

// A 101 x 101 plot at (0, 0) over 0..100 in both directions, so that a pixel is one unit.
class MarkerTest : public ::testing::Test
{
protected:
    // A negative selectionTag gives a plot with no selection parameter; SelectionTest passes 10.
    // The plot is handed straight to the window, and the test never deletes it itself.
    explicit MarkerTest(int32_t selectionTag = -1)
        : plot(new MarkerPlot(CRect(0, 0, 101, 101), &listener, selectionTag)), window(plot)
    {
        // Set here rather than in the initialiser list because listener is constructed before plot
        // exists.
        listener.plot = plot;
    }

    // Reports as (tag, value) pairs, each checked to come while an edit of its tag is open.
    std::vector<std::pair<int32_t, float>> reports() const
    {
        std::vector<std::pair<int32_t, float>> values;
        // A multiset, because the same tag can be begun again before it ends, as when a second
        // button restarts a drag; each end closes one begin.
        std::multiset<int32_t> open;
        const auto& events = listener.events;
        for (size_t i = 0; i < events.size(); i++)
        {
            const RecordingListener::Event& event = events[i];
            if (event.what == "begin")
                open.insert(event.tag);
            else if (event.what == "end" && open.count(event.tag))
                open.erase(open.find(event.tag));
            else if (event.what == "value")
            {
                // A report outside its edit is flagged but still collected, so the size and value
                // checks still run.
                EXPECT_TRUE(open.count(event.tag)) << "report " << i << " is outside an edit";
                values.emplace_back(event.tag, event.value);
            }
        }
        return values;
    }
    // Each edit and report as its kind and tag, e.g. "begin0 value0 end0".
    std::string edits() const
    {
        std::string text;
        for (const RecordingListener::Event& event : listener.events)
            if (event.what != "modifier")
                text += (text.empty() ? "" : " ") + event.what + std::to_string(event.tag);
        return text;
    }
    typedef std::vector<std::pair<int32_t, float>> Reports;
    // The reports' tags exactly, their values to float precision.
    void expectReports(const Reports& expected) const
    {
        const Reports actual = reports();
        // ASSERT inside this void helper returns from the helper only; the calling test continues.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); i++)
        {
            EXPECT_EQ(actual[i].first, expected[i].first) << "report " << i;
            // Tags must match exactly, but values only to float precision, because values such as
            // 0.6 come from pixel arithmetic.
            EXPECT_FLOAT_EQ(actual[i].second, expected[i].second) << "report " << i;
        }
    }

    // Members are destroyed in reverse order, so the window, which holds the plot, goes before the
    // listener the plot reports to.
    EchoListener listener;
    MarkerPlot* plot;
    ControlFrame window;
};

// Two markers with x 0.2 and 0.8 and centred y, which puts them at pixels (20, 50) and (80, 50),
// and a selection parameter on tag 10. Events from the setup are cleared so each test sees only
// its own.
class SelectionTest : public MarkerTest
{
protected:
    SelectionTest() : MarkerTest(10)
    {
        plot->addMarker(0, 1, -1, -1, kMarkerVisible);
        plot->addMarker(2, 3, -1, -1, kMarkerVisible);
        plot->setMarkerParameter(0, 0.2f);
        plot->setMarkerParameter(2, 0.8f);
        listener.events.clear();
    }
};
} // namespace

// The flags value 9 is passed as given; the test checks that a new marker starts at 0.5, 0.5,
// active, with size 0.5, at pixel (50, 50), and reports nothing.
TEST_F(MarkerTest, NewMarkerSitsAtTheCentreActiveAndSelected)
{
    plot->addMarker(0, 1, 2, 3, 9);
    EXPECT_EQ(plot->getSelectedMarker(), 0);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.5f);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.5f);
    EXPECT_EQ(plot->getMarkerActive(0), 1.f);
    EXPECT_EQ(plot->getMarkerSize(0), 0.5f);
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(50, 50));
    EXPECT_TRUE(plot->getMouseEnabled());
    EXPECT_TRUE(listener.events.empty()) << "nothing is reported";
}

// Nine markers are added but the selected index stops at 7, so only eight are kept. The ninth's
// tags, 32 to 35, move nothing, and reads of indices 8 or -1 give zero.
TEST_F(MarkerTest, NinthMarkerAndIndicesOutsideTheMarkersAreIgnored)
{
    for (int i = 0; i < 9; i++)
        plot->addMarker(4 * i, 4 * i + 1, 4 * i + 2, 4 * i + 3, kMarkerVisible);
    EXPECT_FALSE(plot->setMarkerParameter(32, 0.1f)) << "the ninth marker's tag";
    EXPECT_EQ(plot->getSelectedMarker(), 7);
    EXPECT_EQ(plot->getMarkerX(8), 0.f);
    EXPECT_EQ(plot->getMarkerX(-1), 0.f);
    EXPECT_EQ(plot->getMarkerPoint(8), CPoint(0, 0));
    // Binding a tag on the dropped ninth marker has no effect; tag 99 stays unbound.
    plot->setMarkerXTag(8, 99);
    EXPECT_FALSE(plot->setMarkerParameter(99, 0.1f));
}

// Both markers use tag -1 for everything; the second still starts at the centre and is selected on
// adding, even though the selection was cleared just before.
TEST_F(MarkerTest, MarkersSharingUnboundTagsEachGetTheirOwnStartingValues)
{
    plot->addMarker(-1, -1, -1, -1, kMarkerVisible);
    plot->setSelectedMarker(-1);
    plot->addMarker(-1, -1, -1, -1, kMarkerVisible);
    EXPECT_EQ(plot->getSelectedMarker(), 1);
    EXPECT_EQ(plot->getMarkerPoint(1), CPoint(50, 50));
    EXPECT_EQ(plot->getMarkerActive(1), 1.f);
    EXPECT_FALSE(plot->setMarkerParameter(-1, 0.9f)) << "a negative tag is never a parameter";
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.5f);
}

// With a plot 0..100 wide, x = 0.25 lands on pixel 25. A y of 1.5 is stored unclamped, but its
// pixel stops at -1, just above the top row.
TEST_F(MarkerTest, ParameterValuesMoveTheirMarkerAndSelectIt)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    plot->addMarker(4, 5, 6, 7, kMarkerVisible);
    EXPECT_TRUE(plot->setMarkerParameter(0, 0.25f));
    EXPECT_EQ(plot->getSelectedMarker(), 0);
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(25, 50));
    EXPECT_TRUE(plot->setMarkerParameter(5, 1.5f));
    EXPECT_EQ(plot->getMarkerY(1), 1.5f) << "stored as given";
    EXPECT_EQ(plot->getMarkerPoint(1), CPoint(50, -1));
    EXPECT_TRUE(plot->setMarkerParameter(3, 0.9f));
    EXPECT_EQ(plot->getMarkerSize(0), 0.9f);
    EXPECT_TRUE(plot->setMarkerParameter(6, 0.f));
    EXPECT_EQ(plot->getMarkerActive(1), 0.f);
    EXPECT_FALSE(plot->setMarkerParameter(8, 0.f));
}

// Painting first clears pending redraws, so the repaint seen afterwards comes from the echoed
// parameter alone.
TEST_F(MarkerTest, EchoedParameterRedrawsSoTheDraggedMarkerSettles)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    window.paint();
    plot->setMarkerParameter(0, 0.5f);
    EXPECT_TRUE(window.repaints());
}

// The selection is reported as (index + 1) / marker count: marker 0 at (20, 50) gives 0.5, marker
// 1 at (80, 50) gives 1, and the empty spot (50, 10) gives 0.
TEST_F(SelectionTest, ClicksReportTheSelectionOnItsTag)
{
    window.press(20, 50);
    window.release(20, 50);
    window.press(80, 50);
    window.release(80, 50);
    window.press(50, 10);
    window.press(50, 10);
    // The last click keeps the selection and reports nothing.
    expectReports(Reports{{10, 0.5f}, {10, 1.f}, {10, 0.f}});
    EXPECT_EQ(plot->getSelectedMarker(), -1);
}

TEST_F(SelectionTest, SelectionParameterSelectsAndHostValuesAreClampedToTheMarkers)
{
    const struct
    {
        float value;
        int8_t selected;
    } cases[] = {{0.5f, 0}, {1.f, 1}, {0.f, -1}, {0.24f, -1}, {0.26f, 0},
                 {1.7f, 1}, {-0.5f, -1}, {1e30f, 1}, {NAN, -1}};
    for (const auto& c : cases)
    {
        EXPECT_TRUE(plot->setMarkerParameter(10, c.value));
        EXPECT_EQ(plot->getSelectedMarker(), c.selected) << c.value;
    }
}

// The marker is at (50, 50). The point (59, 41) is nine pixels off on both axes and still hits,
// while (60, 50) is ten pixels off on x and misses.
TEST_F(MarkerTest, HitSquareReachesTheRadius)
{
    plot->addMarker(0, 1, -1, -1, kMarkerVisible);
    window.press(59, 41);
    EXPECT_EQ(plot->getSelectedMarker(), 0);
    window.release(59, 41);
    window.press(60, 50);
    EXPECT_EQ(plot->getSelectedMarker(), -1) << "ten pixels away";
}

// The marker starts inactive. A left click switches it on (1), a right click switches it off (0),
// and a second right click on a marker that is already off reports nothing.
TEST_F(MarkerTest, LeftClickSwitchesOnRightClickOffAndOnlyChangesAreReported)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    plot->setMarkerParameter(2, 0.f);
    window.press(50, 50);
    window.release(50, 50);
    window.press(50, 50, kRButton);
    window.release(50, 50, kRButton);
    window.press(50, 50, kRButton);
    expectReports(Reports{{2, 1.f}, {2, 0.f}});
    EXPECT_EQ(plot->getSelectedMarker(), 0);
}

// Pointer (60, 30) maps to x 60/100 = 0.6 and y (100 − 30)/100 = 0.7, because pixel rows grow
// downwards while values grow upwards.
TEST_F(MarkerTest, DragReportsXThenYWithinTheEditsThePressBegan)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    window.press(50, 50);
    window.move(60, 30);
    EXPECT_EQ(edits(), "begin0 begin1 value0 value1");
    expectReports(Reports{{0, 0.6f}, {1, 0.7f}});
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(60, 30));
    window.move(60, 30);
    EXPECT_EQ(reports().size(), 2u) << "the same pointer position again reports nothing";
    window.release(60, 30);
    EXPECT_EQ(edits(), "begin0 begin1 value0 value1 end0 end1");
    // Release puts both stored pointer positions back to (-1, -1).
    EXPECT_EQ(plot->mouseDownPoint, CPoint(-1, -1));
    EXPECT_EQ(plot->lastMousePoint, CPoint(-1, -1));
}

// A host records a drag in its touch mode only as one edit of each value from its first change
// to the release; a click that moves nothing is no edit of the values, and what a click or a
// wheel step changes is an edit of its own.
TEST_F(SelectionTest, EachGestureIsOneEditOfWhatItChanges)
{
    // Marker 0 gains an active tag 4 and a size tag 5 and is switched on, and marker 1 is
    // selected. The first gesture therefore also reports a selection change, and later gestures
    // work on marker 0 wherever the previous case left it.
    plot->setMarkerActiveTag(0, 4);
    plot->setMarkerSizeTag(0, 5);
    plot->setMarkerParameter(4, 1.f);
    plot->setSelectedMarker(1);
    const struct
    {
        const char* what;
        void (*gesture)(ControlFrame&);
        const char* edits;
    } cases[] = {
        {"a drag of the first marker",
         [](ControlFrame& w) {
             // Pressing at marker 0's pixel (20, 50) selects it, which is its own complete edit of
             // tag 10 with the value 0.5; the two moves then give two x/y pairs inside one open
             // edit.
             w.press(20, 50);
             w.move(30, 40);
             w.move(40, 30);
             w.release(40, 30);
         },
         "begin10 value10 end10 begin0 begin1 value0 value1 value0 value1 end0 end1"},
        {"a press released without moving", [](ControlFrame& w) { w.click(40, 30); }, ""},
        {"a second button pressed during a drag, which begins a drag anew",
         [](ControlFrame& w) {
             w.press(40, 30);
             w.move(45, 30);
             // Adding the right button mid-drag closes the open edits and opens new ones. Only x
             // changes in each half, so only value0 appears.
             w.press(45, 30, kLButton | kRButton);
             w.move(40, 30, kLButton | kRButton);
             w.release(40, 30);
         },
         "begin0 begin1 value0 end0 end1 begin0 begin1 value0 end0 end1"},
        {"a right-button drag, which switches the marker off",
         [](ControlFrame& w) {
             // The right press switches the marker off as a separate edit of tag 4, and the drag
             // then moves x only.
             w.press(40, 30, kRButton);
             w.move(50, 30, kRButton);
             w.release(50, 30, kRButton);
         },
         "begin4 value4 end4 begin0 begin1 value0 end0 end1"},
        {"a middle-button drag, which moves nothing",
         [](ControlFrame& w) {
             w.press(50, 30, kMButton);
             w.move(60, 30, kMButton);
             w.release(60, 30, kMButton);
         },
         ""},
        {"a drag whose release the frame never sees",
         [](ControlFrame& w) {
             // The marker was switched off by the previous case, so this left press switches it on
             // again (tag 4). The move with no buttons ends the drag's edits, and the later
             // release changes nothing.
             w.press(50, 30);
             w.move(60, 30);
             w.move(70, 30, 0);
             w.release(70, 30);
         },
         "begin4 value4 end4 begin0 begin1 value0 end0 end1"},
        {"two wheel steps",
         [](ControlFrame& w) {
             w.wheel(60, 30, 1);
             w.wheel(60, 30, 1);
         },
         "begin5 value5 end5 begin5 value5 end5"},
        {"a click beside every marker", [](ControlFrame& w) { w.click(95, 5); },
         "begin10 value10 end10"},
    };
    for (const auto& c : cases)
    {
        listener.events.clear();
        c.gesture(window);
        EXPECT_EQ(edits(), c.edits) << c.what;
    }
}

TEST_F(MarkerTest, DragPastTheEdgeStopsTheValueAndTheMarkerOnePixelOutside)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    // Echo is turned off so that the values checked below come only from the drag's clamping.
    listener.plot = nullptr;
    window.press(50, 50);
    window.move(150, -40);
    EXPECT_EQ(plot->getMarkerX(0), 1.f);
    EXPECT_EQ(plot->getMarkerY(0), 1.f);
    // x 150 and y -40 are both beyond the plot, so both values stop at 1, and the marker's pixel
    // is pinned outside the drawn area.
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(102, -1));
}

TEST_F(MarkerTest, ShiftMovesTheMarkerATenthOfThePointersWay)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    window.press(50, 50);
    window.move(60, 50, kLButton | kShift);
    // In fine mode the 10-pixel move from 50 to 60 moves the marker one pixel: 0.5 + 0.01 = 0.51.
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.51f);
    window.move(70, 50, kLButton);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.7f) << "back under the pointer without Shift";
}

TEST_F(MarkerTest, ControlKeepsXAndAltKeepsY)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    window.press(50, 50);
    // Control holds x at 0.5 while y follows the pointer to (100 − 30)/100 = 0.7; Alt then holds y
    // at 0.7 while x follows to 0.8.
    window.move(70, 30, kLButton | kControl);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.5f);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.7f);
    window.move(80, 20, kLButton | kAlt);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.8f);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.7f);
}

TEST_F(MarkerTest, MarkerWithoutPositionTagsStaysPut)
{
    // x and y are unbound (-1), so a drag leaves both the pixel and the stored value where they
    // were.
    plot->addMarker(-1, -1, 2, 3, kMarkerVisible);
    window.press(50, 50);
    window.move(80, 20);
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(50, 50));
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.5f);
}

TEST_F(MarkerTest, SnapsToTheZeroLinesWithinSixPixels)
{
    // With both ranges set to -50..50, the zero lines fall on pixel column 50 and pixel row 50.
    plot->setXRange(-50, 50);
    plot->setYRange(-50, 50);
    plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerSnapToZeroY | kMarkerSnapToZeroX);
    window.press(50, 50);
    window.move(75, 45);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.5f) << "five pixels from the row of y = 0";
    // Row 44 is six pixels from row 50, which is beyond the snap, so y follows the pointer: (100 −
    // 44)/100 = 0.56.
    window.move(75, 44);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.56f) << "six pixels away";
    window.move(55, 20);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.5f);
    // Switched to a logarithmic x axis while the drag is still held; column 54 is within the
    // distance that snapped column 55 before.
    plot->setPlotMode(kPlotModeLogX);
    window.move(54, 20);
    EXPECT_NE(plot->getMarkerX(0), 0.5f) << "no x snapping on a logarithmic axis";
}

TEST_F(MarkerTest, SnapsToTheDiagonalWithinTwelvePixels)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerSnapToDiagonal);
    window.press(50, 50);
    // At x 0.7 the diagonal is at pixel row 30, and the pointer's row 40 is ten pixels off, so y
    // snaps to 0.7.
    window.move(70, 40);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.7f);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.7f) << "straight above the diagonal point (70, 30)";
    // At (20, 40) the diagonal point below is (20, 80) and the one beside is (60, 40), both 40
    // pixels off, so no snap occurs.
    window.move(20, 40);
    EXPECT_FLOAT_EQ(plot->getMarkerX(0), 0.2f);
    EXPECT_FLOAT_EQ(plot->getMarkerY(0), 0.6f) << "40 pixels off in either direction";
}

TEST_F(MarkerTest, DiagonalMarkerTakesThePointersXForBoth)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerOnDiagonal);
    window.press(50, 50);
    // Only the pointer's column 30 counts; y 90 is ignored, and both values become 0.3, which is
    // pixel row 100 − 30 = 70.
    window.move(30, 90);
    expectReports(Reports{{0, 0.3f}, {1, 0.3f}});
    EXPECT_EQ(plot->getMarkerPoint(0), CPoint(30, 70));
}

TEST_F(MarkerTest, WheelReportsTheSizeOfTheSelectedMarker)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible);
    // From the starting size 0.5, a plain wheel step gives 0.55 and a Shift step then adds a tenth
    // as much, 0.005. Once the size is set to 1, a further step stays at 1.
    window.wheel(50, 50, 1);
    window.wheel(50, 50, 1, kShift);
    plot->setMarkerParameter(3, 1.f);
    window.wheel(50, 50, 1);
    const Reports sizes = reports();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0].first, 3);
    EXPECT_FLOAT_EQ(sizes[0].second, 0.55f);
    EXPECT_FLOAT_EQ(sizes[1].second, 0.555f) << "0.55 came back through the listener";
    EXPECT_EQ(sizes[2].second, 1.f);
}

TEST_F(MarkerTest, WheelWithoutSizeTagIsConsumedAndWithoutSelectionIgnored)
{
    plot->addMarker(0, 1, 2, -1, kMarkerVisible);
    // With no size tag the wheel event is still taken while a marker is selected; with nothing
    // selected it is passed on. Neither case reports anything.
    EXPECT_TRUE(plot->onWheel(CPoint(50, 50), 1, 0));
    plot->setSelectedMarker(-1);
    EXPECT_FALSE(plot->onWheel(CPoint(50, 50), 1, 0));
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(MarkerTest, WithoutAListenerClicksAreNotTaken)
{
    // A plot built with no listener, checked through the handlers directly; every mouse and wheel
    // entry point declines.
    MarkerPlot* silent = new MarkerPlot(CRect(0, 0, 101, 101), nullptr, 10);
    ControlFrame other(silent);
    silent->addMarker(0, 1, 2, 3, kMarkerVisible);
    CPoint where(50, 50);
    EXPECT_EQ(silent->onMouseDown(where, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(silent->onMouseMoved(where, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(silent->onMouseUp(where, kLButton), kMouseEventNotHandled);
    EXPECT_FALSE(silent->onWheel(where, 1, 0));
}

TEST_F(MarkerTest, CrossHairFollowsThePointerAndReadsOutTheValues)
{
    plot->setCursorEnabled(true);
    plot->setMouseEnabled(true);
    // Moving with no buttons (0) only moves the cross-hair; the pointer's (30, 70) reads out as x
    // 30.0 and y +30.0, from 100 − 70.
    window.move(30, 70, 0);
    EXPECT_TRUE(plot->mouseInside);
    const auto context = window.paint();
    const DrawOp* x = context->findText("30.0");
    const DrawOp* y = context->findText("+30.0");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->fontColor, kDataColor);
    EXPECT_EQ(context->ops(DrawOp::GradientFill).size(), 2u) << "the two shadows";
    const std::vector<DrawOp> lines = context->lines(kAxisColor);
    ASSERT_GE(lines.size(), 2u);
    // The first axis-coloured line starts at the left edge on the pointer's row 70, which is the
    // dashed horizontal hair.
    EXPECT_EQ(lines[0].points[0], CPoint(0, 70));
    EXPECT_TRUE(lines[0].dashed);
    // Repeating the same position must not schedule a paint, and leaving the view removes the
    // read-out.
    window.move(30, 70, 0);
    EXPECT_FALSE(window.repaints()) << "the pointer did not move";
    window.move(300, 200, 0);
    EXPECT_FALSE(plot->mouseInside) << "the pointer left the view";
    EXPECT_EQ(window.paint()->findText("30.0"), nullptr);
}

// Three numbered markers: the third lacks kMarkerVisible and draws nothing, and the second is
// switched off through tag 6.
TEST_F(MarkerTest, SelectedMarkerShowsItsColourOthersADarkerShadeInactiveOnesHollow)
{
    plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerNumbered);
    plot->addMarker(4, 5, 6, 7, kMarkerVisible | kMarkerNumbered);
    plot->addMarker(8, 9, 10, 11, kMarkerNumbered);
    plot->setMarkerParameter(0, 0.2f);
    plot->setMarkerParameter(6, 0.f);
    // Setting tag 6 selected marker 1, so marker 0's x is set again to make it the selected marker
    // for the drawing checks.
    plot->setMarkerParameter(0, 0.2f);
    plot->setMarkerColor(1, CColor(200, 100, 50, 255));
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    plot->drawMarkers(&context);
    const std::vector<DrawOp> circles = context.ops(DrawOp::Ellipse);
    ASSERT_EQ(circles.size(), 4u) << "a shadow and a circle each; the third is invisible";
    // Marker 0 sits at (20, 50) and its circle spans 11..29, nine pixels each side. The shadow
    // shares that top-left corner and reaches 3 pixels further right and down.
    EXPECT_EQ(circles[0].rect, CRect(11, 41, 32, 62)) << "shadow reaches 3 pixels further";
    EXPECT_EQ(circles[0].fillColor, CColor(0, 0, 0, 40));
    EXPECT_EQ(circles[1].rect, CRect(11, 41, 29, 59));
    EXPECT_EQ(circles[1].fillColor, kDataColor) << "selected and active";
    EXPECT_EQ(circles[1].frameColor, kBackColor);
    EXPECT_EQ(circles[1].lineWidth, 2);
    EXPECT_EQ(circles[3].fillColor, kBackColor) << "inactive: hollow";
    EXPECT_EQ(circles[3].frameColor, CColor(100, 50, 25, 255)) << "not selected: halved";
    const std::vector<DrawOp> numbers = context.ops(DrawOp::Text);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].text, "1");
    // The number's box is the circle's box moved down one pixel.
    EXPECT_EQ(numbers[0].rect, CRect(11, 42, 29, 60));
    EXPECT_EQ(numbers[0].fontColor, CColor(0, 0, 0, 255));
    EXPECT_EQ(numbers[1].fontColor, CColor(100, 50, 25, 255));
}

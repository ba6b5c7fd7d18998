// Tests of CXYGraph: reducing a series to points, the closing corners and base level, bars,
// values between samples, zoom by rectangle and back home, and the redraw rules.
#include "controlframe.h"
#include "recordinglistener.h"
#include "sharedseries.h"

#include "palette.h"
#include "xygraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Tag -1 and the given point budget; the curve arrays are made public so tests can check the built
// points.
class TestGraph : public CXYGraph
{
public:
    TestGraph(const CRect& size, CControlListener* listener, int32_t maxPoints)
        : CXYGraph(size, listener, -1, nullptr, maxPoints)
    {
    }
    using CXYGraph::curvePointCount;
    using CXYGraph::curvePoints;
    using CXYGraph::zooming;

    // Copies the built curve so it can be compared with a drawn polygon.
    std::vector<CPoint> curve() const
    {
        return std::vector<CPoint>(curvePoints, curvePoints + curvePointCount);
    }
};

// The loudness meter's history view: 373 x 327 pixels, 328 points.
class GraphTest : public ::testing::Test
{
protected:
    // The view spans x 213..586 and y 26..353, the home X range is 0..999 and Y is 0..1000.
    explicit GraphTest(CControlListener* listener = nullptr)
        : graph(new TestGraph(CRect(213, 26, 586, 353), listener, 328)), window(graph)
    {
        graph->setGraphXRange(0, 999, true);
        graph->setGraphYRange(0, 1000, true);
        // 37 and 1000 share no factor, so (i*37)%1000 takes each of 0..999 once, in a scattered
        // order that makes group maxima differ.
        for (int i = 0; i < 1000; i++)
            samples.push_back(float((i * 37) % 1000));
    }

    std::unique_ptr<RecordingDrawContext> draw()
    {
        auto context = std::make_unique<RecordingDrawContext>(CRect(0, 0, 800, 400));
        graph->draw(context.get());
        return context;
    }
    // The values as the graph reads them, kept while bound.
    const std::atomic<float>* share(const std::vector<float>& values)
    {
        // Each call replaces bound, so only the series passed last is kept for the graph to read.
        bound = sharedSeries(values);
        return bound.data();
    }
    void bindSamples(int count)
    {
        // X runs evenly from 0 to count - 1, one unit per sample.
        graph->setData(0, float(count - 1), count, share(samples), nullptr);
    }
    void expectHomeRanges()
    {
        EXPECT_EQ(graph->getXMin(), 0.f);
        EXPECT_EQ(graph->getXMax(), 999.f);
        EXPECT_EQ(graph->getYMin(), 0.f);
        EXPECT_EQ(graph->getYMax(), 1000.f);
    }

    std::vector<float> samples;
    SharedSeries bound;
    TestGraph* graph;
    ControlFrame window;
};

class ZoomTest : public GraphTest
{
protected:
    ZoomTest() { graph->setMouseEnabled(true); }
};

float square(float x)
{
    return x * x;
}
} // namespace

TEST_F(GraphTest, LongSeriesIsReducedToGroupMaximaAtTheirSecondSample)
{
    // Worked numbers: 1000 samples over a 328 point budget gives a step of 4, so 250 groups plus 4
    // closing points make 254.
    bindSamples(1000);
    graph->buildCurve();
    ASSERT_EQ(graph->curvePointCount, 254) << "step 4: 250 groups and 4 closing points";
    for (int group = 0; group < 250; group++)
    {
        const float* first = samples.data() + 4 * group;
        const float highest = *std::max_element(first, first + 4);
        EXPECT_EQ(graph->curvePoints[4 + group], graph->valueToPoint(4 * group + 1, highest))
            << group;
    }
    const CPoint& lastPoint = graph->curvePoints[253];
    // The closing points sit two pixels outside left and right (211, 588) and one below the bottom
    // (354), so the polygon's own border is never visible.
    EXPECT_EQ(graph->curvePoints[0], CPoint(588, lastPoint.y)) << "beyond the right edge";
    EXPECT_EQ(graph->curvePoints[1], CPoint(588, 354)) << "down to the base level";
    EXPECT_EQ(graph->curvePoints[2], CPoint(211, 354));
    EXPECT_EQ(graph->curvePoints[3], CPoint(211, graph->curvePoints[4].y));
}

TEST_F(GraphTest, CurveIsDrawnAsOneFilledPolygonInTheDataColours)
{
    bindSamples(1000);
    const auto context = draw();
    const std::vector<DrawOp> polygons = context->ops(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, graph->curve());
    EXPECT_EQ(polygons[0].style, kDrawFilledAndStroked);
    EXPECT_EQ(polygons[0].frameColor, kDataColor);
    EXPECT_EQ(polygons[0].fillColor, kFillColor);
    EXPECT_EQ(polygons[0].drawMode, kAntiAliasing);
    EXPECT_EQ(context->ops().front().kind, DrawOp::Polygon) << "under the grid";
}

TEST_F(GraphTest, TransformAppliesToThePlottedValues)
{
    samples.assign({1, 2, 3, 4});
    graph->setGraphYRange(0, 20, true);
    // Four samples squared to 1, 4, 9, 16; the last point must be at 16, proving the transform is
    // applied, and 8 points are 4 samples plus 4 closing.
    graph->setData(0, 999, 4, share(samples), square);
    graph->buildCurve();
    ASSERT_EQ(graph->curvePointCount, 8);
    EXPECT_EQ(graph->curvePoints[7], graph->valueToPoint(999, 16));
}

TEST_F(GraphTest, FewPointsInBarModeAreSeparateBarsWithGaps)
{
    // 20 samples is below the 64 point threshold, so bar mode draws one rectangle per sample, with
    // a 2 pixel gap between bars.
    graph->setCurveBarMode(true);
    bindSamples(20);
    graph->setGraphXRange(0, 19, true);
    const auto context = draw();
    EXPECT_TRUE(context->ops(DrawOp::Polygon).empty());
    std::vector<DrawOp> bars;
    for (const DrawOp& rect : context->ops(DrawOp::Rect))
        if (rect.frameColor == kDataColor)
            bars.push_back(rect);
    ASSERT_EQ(bars.size(), 20u);
    // Worked: the left closing x is 211 and the view starts at 213, so the first bar starts at 212
    // + 2 = 214.
    EXPECT_EQ(bars[0].rect.left, (211 + 213) / 2 + 2) << "half way to the left closing x";
    for (size_t i = 1; i < bars.size(); i++)
        EXPECT_EQ(bars[i].rect.left - bars[i - 1].rect.right, 2) << i;
    EXPECT_EQ(bars.back().rect.right, 584);
    // Bar 5 matches curve point 9 because the first four points are the closing ones.
    EXPECT_EQ(bars[5].rect.top, graph->curvePoints[9].y);
    EXPECT_EQ(bars[5].rect.bottom, 354);
    EXPECT_EQ(bars[5].drawMode, kAliasing);
    bindSamples(64);
    graph->setGraphXRange(0, 63, true);
    EXPECT_EQ(draw()->ops(DrawOp::Polygon).size(), 1u) << "64 points and more: the polygon";
}

TEST_F(GraphTest, BaseLevelBeyondTheRangeClosesOnePixelOutside)
{
    bindSamples(100);
    // A base above the Y range closes along row 25, one above the top edge; a base below closes on
    // row 354.
    graph->setCurveBaseLevel(2000);
    graph->buildCurve();
    EXPECT_EQ(graph->curvePoints[1].y, 25) << "above: along the top edge";
    graph->setCurveBaseLevel(-5);
    graph->buildCurve();
    EXPECT_EQ(graph->curvePoints[1].y, 354);
    graph->setCurveBaseLevel(500);
    graph->buildCurve();
    EXPECT_EQ(graph->curvePoints[1].y, graph->valueToPoint(0, 500).y);
}

TEST_F(GraphTest, DataOnlyLeftOfTheViewLeavesNoCurve)
{
    // Eleven samples span x 0..10, all left of the 50..100 view, so the curve is left empty.
    bindSamples(11);
    graph->setGraphXRange(50, 100, true);
    graph->buildCurve();
    EXPECT_EQ(graph->curvePointCount, 0);
    EXPECT_TRUE(draw()->ops(DrawOp::Polygon).empty());
}

TEST_F(GraphTest, OneSampleOrNoArrayDrawsNothing)
{
    bindSamples(1);
    EXPECT_TRUE(draw()->ops(DrawOp::Polygon).empty());
    // With no array the graph draws nothing and getValueAt reads 0.
    graph->setData(0, 10, 100, nullptr, nullptr);
    EXPECT_TRUE(draw()->ops(DrawOp::Polygon).empty());
    EXPECT_EQ(graph->getValueAt(5), 0.f);
}

TEST_F(GraphTest, NewBindingIsDrawnAtTheNextDrawing)
{
    bindSamples(1000);
    draw();
    // Binding new data must schedule a repaint; after it the built points lie at 500.
    graph->setData(0, 999, 1000, share(std::vector<float>(1000, 500.f)), nullptr);
    EXPECT_TRUE(window.repaints());
    EXPECT_EQ(graph->curvePoints[10].y, graph->valueToPoint(0, 500).y);
}

TEST_F(GraphTest, ValueAtInterpolatesEvenlySpacedSamples)
{
    samples.assign({10, 20, 40});
    // Worked: samples at x 1, 2, 3; x 1.5 gives 10 + 0.5 * 10 = 15 and x 2.75 gives 20 + 0.75 * 20
    // = 35, without the square; outside 1..3 the result is 0.
    graph->setData(1, 3, 3, share(samples), square);
    EXPECT_EQ(graph->getValueAt(1), 10.f) << "the first sample, untransformed";
    EXPECT_EQ(graph->getValueAt(1.5f), 15.f);
    EXPECT_EQ(graph->getValueAt(2.75f), 35.f);
    EXPECT_EQ(graph->getValueAt(3), 40.f);
    EXPECT_EQ(graph->getValueAt(0.999f), 0.f);
    EXPECT_EQ(graph->getValueAt(3.001f), 0.f);
}

TEST_F(GraphTest, ValueAtExplicitPositionsHitsEachSampleAndInterpolates)
{
    // x 5 is given twice, so index 3 is left out of the exact-hit loop.
    const float x[] = {0, 1, 5, 5, 9};
    const std::vector<float> y = {2, 4, 6, 8, 10};
    graph->setDataXY(x, share(y), 5, nullptr);
    for (int i : {0, 1, 2, 4})
        EXPECT_EQ(graph->getValueAt(x[i]), y[i]) << i;
    // At 3, half way from 4 to 6 gives 5; at 7 the value runs from the second sample at 5, 8, to
    // 10, giving 9.
    EXPECT_EQ(graph->getValueAt(3), 5.f);
    EXPECT_EQ(graph->getValueAt(7), 9.f);
    EXPECT_EQ(graph->getValueAt(-1), 0.f);
    // A count of 0 makes every lookup read 0.
    graph->setDataXY(x, bound.data(), 0, nullptr);
    EXPECT_EQ(graph->getValueAt(0.5f), 0.f);
}

TEST_F(GraphTest, ExplicitPositionsAreReducedToTheVisibleSamples)
{
    const float x[] = {0, 100, 200, 300, 400, 500};
    graph->setDataXY(x, share({100, 200, 300, 400, 500, 600}), 6, nullptr);
    // View 150..350: samples at 200 and 300 are plotted, the one at 400 is kept at x 587 just past
    // the right edge, and with 4 closing points that makes 7.
    graph->setGraphXRange(150, 350, true);
    graph->buildCurve();
    // The margin sample at 100 lies left of the view and adds no point; 400 lies right of it.
    ASSERT_EQ(graph->curvePointCount, 7);
    EXPECT_EQ(graph->curvePoints[4], graph->valueToPoint(200, 300));
    EXPECT_EQ(graph->curvePoints[5], graph->valueToPoint(300, 400));
    EXPECT_EQ(graph->curvePoints[6], CPoint(587, graph->valueToPoint(400, 500).y));
    EXPECT_EQ(graph->curvePoints[2].x, 211);
}

TEST_F(GraphTest, HomeRangesAreSetBeforeFirstUse)
{
    // No ranges are set, yet the centre maps to 50,50 and the top right corner to 1,1 normalised.
    TestGraph* fresh = new TestGraph(CRect(0, 0, 101, 101), nullptr, 10);
    ControlFrame other(fresh);
    fresh->addMarker(0, 1, 2, 3, kMarkerVisible);
    EXPECT_EQ(fresh->getMarkerPoint(0), CPoint(50, 50));
    CPoint corner(100, 0);
    EXPECT_EQ(fresh->pointToNormalizedX(corner), 1.f);
    EXPECT_EQ(fresh->pointToNormalizedY(corner), 1.f);
}

TEST_F(GraphTest, NoPointCountIsTakenAsOne)
{
    // A budget of 0 is used as 1, so the curve is 1 point plus the 4 closing ones.
    TestGraph* tiny = new TestGraph(CRect(0, 0, 101, 101), nullptr, 0);
    ControlFrame other(tiny);
    tiny->setData(0, 100, 1000, share(samples), nullptr);
    tiny->buildCurve();
    EXPECT_EQ(tiny->curvePointCount, 5);
}

TEST_F(GraphTest, MarkersKeepTheirHomePositionInAZoomedView)
{
    // Marker parameter 0.25 sits at x 249.75 of the home range; in the zoomed view 0..499.5 that
    // is half way, 213 + 372 / 2 = 399.
    graph->addMarker(0, 1, 2, 3, kMarkerVisible);
    graph->setMarkerParameter(0, 0.25f);
    graph->setGraphXRange(0, 499.5f, false);
    graph->buildCurve();
    EXPECT_EQ(graph->getMarkerPoint(0).x, graph->valueToPoint(249.75f, 0).x);
    EXPECT_EQ(graph->getMarkerPoint(0).x, 399) << "half way across the zoomed view";
}

TEST_F(ZoomTest, DraggedRectangleZoomsAndAClickReturnsHome)
{
    const CPoint start(300, 100);
    const CPoint end(400, 200);
    // The expected ranges are read through the home mapping before the press, since zooming
    // changes the mapping.
    const float left = graph->pointToXValue(start);
    const float right = graph->pointToXValue(end);
    const float bottom = graph->pointToYValue(end);
    const float top = graph->pointToYValue(start);
    window.press(start.x, start.y);
    window.move(end.x, end.y);
    EXPECT_TRUE(graph->zooming);
    const DrawOp* rectangle = nullptr;
    const std::vector<DrawOp> rects = window.paint()->ops(DrawOp::Rect);
    for (const DrawOp& op : rects)
        if (op.style == kDrawFilledAndStroked)
            rectangle = &op;
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->rect, CRect(300, 100, 400, 200));
    // The zoom rectangle is the only filled and stroked rectangle drawn, which is how the loop
    // above finds it.
    EXPECT_EQ(rectangle->fillColor, CColor(194, 250, 5, 48));
    EXPECT_TRUE(rectangle->dashed);
    window.release(end.x, end.y);
    EXPECT_FALSE(graph->zooming);
    EXPECT_EQ(graph->getXMin(), left);
    EXPECT_EQ(graph->getXMax(), right);
    EXPECT_EQ(graph->getYMin(), bottom);
    EXPECT_EQ(graph->getYMax(), top);
    // Worked: 300 - 213 = 87 pixels of 372 across 0..999 gives about 233.6.
    EXPECT_NEAR(left, 233.6f, 0.1f) << "87 of 372 pixels across 0..999";
    window.press(450, 150);
    window.move(500, 300);
    window.release(500, 300);
    EXPECT_GT(graph->getXMin(), 400.f) << "each zoom works on the zoomed view";
    // A press and release with no move returns to the home ranges.
    window.press(350, 300);
    window.release(350, 300);
    expectHomeRanges();
}

// The release goes elsewhere (another client takes the pointer, the host hides the window): the
// next move, without the button, ends the zoom with the rectangle dragged so far, and the
// next press starts a zoom of its own.
TEST_F(ZoomTest, AZoomWhoseReleaseNeverComesEndsAtAMoveWithoutTheButton)
{
    const float left = graph->pointToXValue(CPoint(300, 100));
    const float right = graph->pointToXValue(CPoint(400, 200));
    window.press(300, 100);
    window.move(400, 200);
    // A move without the button ends the zoom with the rectangle to 400,200, not the pointer's
    // 450,250.
    window.move(450, 250, 0);
    EXPECT_FALSE(graph->zooming);
    EXPECT_EQ(graph->getXMin(), left);
    EXPECT_EQ(graph->getXMax(), right) << "not where the pointer went without the button";
    window.move(460, 260, 0);
    window.press(350, 300);
    window.release(350, 300);
    expectHomeRanges();
}

TEST_F(ZoomTest, RectangleWithoutHeightChangesNothingButIsErased)
{
    window.press(300, 100);
    // Same y at start and end, so the rectangle has no height and the ranges stay at home.
    window.move(400, 100);
    window.paint();
    window.release(400, 100);
    expectHomeRanges();
    EXPECT_TRUE(window.repaints()) << "the rectangle goes away";
}

TEST_F(ZoomTest, RightButtonOrDisabledZoomStartsNoRectangle)
{
    window.press(300, 100, kRButton);
    EXPECT_FALSE(graph->zooming);
    graph->setZoomEnabled(false);
    window.press(300, 100);
    EXPECT_FALSE(graph->zooming);
}

TEST(GraphZoom, PressOnAMarkerDragsItInsteadOfZooming)
{
    RecordingListener listener;
    TestGraph* graph = new TestGraph(CRect(0, 0, 101, 101), &listener, 100);
    ControlFrame window(graph);
    // The marker sits at the view's centre, so the press at 50,50 grabs it and the move reports
    // one value.
    graph->addMarker(0, 1, -1, -1, kMarkerVisible);
    window.press(50, 50);
    EXPECT_FALSE(graph->zooming);
    window.move(60, 50);
    EXPECT_EQ(listener.values().size(), 1u);
    window.release(60, 50);
    window.press(10, 10);
    EXPECT_TRUE(graph->zooming) << "beside the marker";
}

TEST_F(GraphTest, ViewSizeChangeMovesTheMapping)
{
    // Worked: 0..999 across 0..100 maps pixel 50 to 499.5, and 999,1000 to the corner 100,0.
    graph->setViewSize(CRect(0, 0, 101, 101), false);
    EXPECT_EQ(graph->valueToPoint(999, 1000), CPoint(100, 0));
    EXPECT_EQ(graph->getMouseableArea(), CRect(0, 0, 101, 101));
    EXPECT_EQ(graph->pointToXValue(CPoint(50, 0)), 499.5f);
    window.paint();
    graph->setViewSize(CRect(0, 0, 101, 101), true);
    EXPECT_FALSE(window.repaints()) << "the same size again";
}

TEST_F(GraphTest, SettersRedrawAsTheirRulesSay)
{
    bindSamples(100);
    // The same style and width set again, and a zoom setting, trigger no redraw on their own; any
    // graph range call does.
    graph->setCurveDrawStyle(kDrawFilled);
    graph->setCurveLineWidth(2);
    window.paint();
    graph->setCurveDrawStyle(kDrawFilled);
    graph->setCurveLineWidth(2);
    graph->setCurveBaseLevel(0);
    graph->setZoomEnabled(false);
    graph->setGraphXRange(0, 999, true);
    EXPECT_TRUE(window.repaints()) << "a graph range always rebuilds the curve";
    graph->setGraphYRange(0, 1000, false);
    window.paint();
    EXPECT_FALSE(window.repaints());
    graph->setCurveBarMode(false);
    EXPECT_TRUE(window.repaints()) << "bar mode redraws even when unchanged";
    graph->setCurveBaseLevel(10);
    EXPECT_TRUE(window.repaints());
}

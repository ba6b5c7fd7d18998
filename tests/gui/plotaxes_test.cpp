// Tests of CPlotAxes: construction, ranges, the pixel mapping of the three plot modes,
// grids and tick labels, drawing order and the redraw rules of its setters.
#include "controlframe.h"

#include "palette.h"
#include "plotaxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Pi is held in single precision and used for the polar ranges and spoke steps.
constexpr float kPi = 3.14159265f;

// The using-declarations expose protected members to the tests. The single red point drawn by
// drawData shows where subclass content falls in the drawing order.
class TestPlot : public CPlotAxes
{
public:
    explicit TestPlot(const CRect& size) : CPlotAxes(size, nullptr, -1, nullptr) {}
    using CPlotAxes::axisColor;
    using CPlotAxes::canvasColor;
    using CPlotAxes::dataColor;
    using CPlotAxes::dataFillColor;
    using CPlotAxes::gridColor;
    using CPlotAxes::invLogXSpan;
    using CPlotAxes::markerColor;
    using CPlotAxes::xMax;
    using CPlotAxes::xMin;
    using CPlotAxes::xScale;
    using CPlotAxes::yMax;
    using CPlotAxes::yMin;

    // A subclass's content marks where it lies in the drawing order.
    void drawData(CDrawContext* context) override
    {
        context->drawPoint(CPoint(1, 1), kRedCColor);
    }
};

// A plot drawn on its own into a recording.
class PlotTest : public ::testing::Test
{
protected:
    // A 101 px square view maps the default range 0..100 one unit per pixel. The plot is declared
    // before the window, so it exists when the window takes it.
    explicit PlotTest(const CRect& size = CRect(0, 0, 101, 101))
        : plot(new TestPlot(size)), window(plot)
    {
    }

    // The caller owns the 400 x 300 recording this returns.
    std::unique_ptr<RecordingDrawContext> draw()
    {
        auto context = std::make_unique<RecordingDrawContext>(CRect(0, 0, 400, 300));
        plot->draw(context.get());
        return context;
    }
    // The texts drawn in order.
    std::vector<std::string> texts() { return draw()->texts(); }
    // Pixel columns of the vertical grid lines, and rows of the horizontal ones.
    static std::vector<CCoord> gridLines(const RecordingDrawContext& context, bool vertical)
    {
        std::vector<CCoord> places;
        // Grid lines are picked out by kGridColor. A line whose two ends share x counts as
        // vertical, and one whose ends share y counts as horizontal.
        for (const DrawOp& line : context.lines(kGridColor))
        {
            const CPoint& from = line.points[0];
            const CPoint& to = line.points[1];
            if (vertical ? from.x == to.x : from.y == to.y)
                places.push_back(vertical ? from.x : from.y);
        }
        return places;
    }
    static std::vector<CCoord> gridColumns(const RecordingDrawContext& context)
    {
        return gridLines(context, true);
    }
    static std::vector<CCoord> gridRows(const RecordingDrawContext& context)
    {
        return gridLines(context, false);
    }

    TestPlot* plot;
    ControlFrame window;
};

// A 201 px width maps x 0..100 at two pixels per unit.
class WidePlotTest : public PlotTest
{
protected:
    WidePlotTest() : PlotTest(CRect(0, 0, 201, 101)) {}
};

std::vector<std::string> strings(std::initializer_list<const char*> texts)
{
    return std::vector<std::string>(texts.begin(), texts.end());
}
} // namespace

// The default x range is 0..100, so xScale is 1/100. The plot has tag -1 and takes no mouse input.
TEST_F(PlotTest, NewPlotHasThePaletteColoursAndIsInertUntilConfigured)
{
    EXPECT_EQ(plot->axisColor, kAxisColor);
    EXPECT_EQ(plot->dataColor, kDataColor);
    EXPECT_EQ(plot->dataFillColor, kFillColor);
    EXPECT_EQ(plot->canvasColor, kBackColor);
    EXPECT_EQ(plot->gridColor, kGridColor);
    EXPECT_EQ(plot->markerColor[7], kDataColor);
    EXPECT_EQ(plot->xMin, 0.f);
    EXPECT_EQ(plot->xMax, 100.f);
    EXPECT_FLOAT_EQ(plot->xScale, 0.01f);
    EXPECT_EQ(plot->getTag(), -1);
    EXPECT_FLOAT_EQ(plot->getWheelInc(), 0.05f);
    EXPECT_TRUE(plot->getTransparency());
    EXPECT_FALSE(plot->getMouseEnabled());
    EXPECT_TRUE(plot->isTypeOf("CPlotAxes"));
    EXPECT_TRUE(plot->isTypeOf("CControl"));
}

// The y axis is inverted, with 100 at the top. Values past the range clamp to one pixel outside,
// so 150 gives 102. pointToXValue rounds the pixel first, so 37.4 gives 37.
TEST_F(PlotTest, LinearMappingPutsTheRangeOntoThePixelsAndBack)
{
    EXPECT_EQ(plot->valueToPoint(50, 50), CPoint(50, 50));
    EXPECT_EQ(plot->valueToPoint(0, 100), CPoint(0, 0));
    EXPECT_EQ(plot->valueToPoint(100, 0), CPoint(100, 100));
    EXPECT_EQ(plot->valueToPoint(150, -50), CPoint(102, 102)) << "one pixel outside";
    EXPECT_EQ(plot->pointToXValue(CPoint(37.4, 0)), 37.f) << "pixel distance rounded first";
    EXPECT_EQ(plot->pointToYValue(CPoint(0, 0)), 100.f);
    EXPECT_EQ(plot->pointToYValue(CPoint(0, 100)), 0.f);
    // pointToNormalizedX clamps the caller's point in place to -1..102 and returns -1/100, without
    // limiting the result to 0..1.
    CPoint outside(-20, 200);
    EXPECT_FLOAT_EQ(plot->pointToNormalizedX(outside), -0.01f) << "not limited to 0..1";
    EXPECT_EQ(outside, CPoint(-1, 102)) << "the caller's point is clamped";
    EXPECT_EQ(plot->normalizedToPoint(0.25f, 0.75f), CPoint(25, 25));
}

TEST_F(PlotTest, MappingFollowsTheViewsPosition)
{
    // A view at (40, 20) offsets the mapping by its corner, so x = 50 lands on column 90.
    TestPlot* moved = new TestPlot(CRect(40, 20, 141, 121));
    ControlFrame other(moved);
    EXPECT_EQ(moved->valueToPoint(0, 100), CPoint(40, 20));
    EXPECT_EQ(moved->valueToPoint(100, 0), CPoint(140, 120));
    EXPECT_EQ(moved->pointToXValue(CPoint(90, 0)), 50.f);
    EXPECT_EQ(moved->pointToYValue(CPoint(0, 30)), 90.f);
}

// The bounds are stored sorted, but dirtiness compares the raw arguments with the stored pair.
// Equal bounds give xScale 1e8 rather than infinity.
TEST_F(PlotTest, RangesAreSortedAndRecomputedOnlyWhenTheArgumentsDiffer)
{
    plot->setXRange(100, 0);
    EXPECT_EQ(plot->xMin, 0.f);
    EXPECT_EQ(plot->xMax, 100.f);
    EXPECT_TRUE(plot->isDirty()) << "(100, 0) differs from the stored (0, 100) as given";
    plot->setDirty(false);
    plot->setXRange(0, 100);
    EXPECT_FALSE(plot->isDirty());
    plot->setXRange(5, 5);
    EXPECT_FLOAT_EQ(plot->xScale, 1e8f);
    EXPECT_EQ(plot->valueToPoint(6, 0).x, 102) << "every other value lies beyond the view";
}

// 10..10000 spans three decades over 100 px. 100 lands at 33.3, which becomes 33, and 1000 at
// 66.7, which becomes 67. Pixel 50 maps back to 10^2.5, about 316.2.
TEST_F(PlotTest, LogarithmicMappingSpansTheDecadesAndBack)
{
    plot->setPlotMode(kPlotModeLogX);
    plot->setXRange(10, 10000);
    EXPECT_EQ(plot->valueToPoint(10, 0).x, 0);
    EXPECT_EQ(plot->valueToPoint(100, 0).x, 33);
    EXPECT_EQ(plot->valueToPoint(1000, 0).x, 67);
    EXPECT_EQ(plot->valueToPoint(10000, 0).x, 100);
    EXPECT_NEAR(plot->pointToXValue(CPoint(50, 0)), 316.2f, 0.1f);
    EXPECT_EQ(plot->pointToYValue(CPoint(0, 25)), 75.f) << "y stays linear";
}

// Equal or non-positive bounds must keep the inverse span finite and keep points within -1..102.
TEST_F(PlotTest, LogarithmicSpanOfEqualOrNonPositiveBoundsStaysFinite)
{
    plot->setPlotMode(kPlotModeLogX);
    for (float bound : {5.f, 0.f, -3.f})
    {
        plot->setXRange(bound, bound);
        EXPECT_TRUE(std::isfinite(plot->invLogXSpan)) << bound;
        const CPoint point = plot->valueToPoint(bound, 0);
        EXPECT_GE(point.x, -1);
        EXPECT_LE(point.x, 102);
        EXPECT_TRUE(std::isfinite(plot->pointToXValue(CPoint(50, 0)))) << bound;
    }
}

// The ring centre rounds to (51, 51). Radius runs from the y minimum at the centre to the y
// maximum 50 px out. pointToXValue answers in -pi..pi, so a point below the centre gives -pi/2
// rather than 3pi/2.
TEST_F(PlotTest, PolarMappingRunsCounterClockwiseFromTheRight)
{
    plot->setPlotMode(kPlotModePolar);
    plot->setXRange(0, 2 * kPi);
    plot->setYRange(0, 1);
    EXPECT_EQ(plot->valueToPoint(0, 0), CPoint(51, 51)) << "y minimum at the centre";
    EXPECT_EQ(plot->valueToPoint(0, 1), CPoint(101, 51)) << "x minimum to the right";
    EXPECT_EQ(plot->valueToPoint(kPi / 2, 1), CPoint(50, 1)) << "a quarter turn points up";
    EXPECT_EQ(plot->valueToPoint(kPi, 1), CPoint(1, 51));
    EXPECT_NEAR(plot->pointToXValue(CPoint(50.5, 80)), -kPi / 2, 1e-5f)
        << "below the centre lies below the x minimum";
    EXPECT_NEAR(plot->pointToXValue(CPoint(50.5, 20)), kPi / 2, 1e-5f);
    EXPECT_FLOAT_EQ(plot->pointToYValue(CPoint(100.5, 50.5)), 1.f);
    EXPECT_NEAR(plot->pointToYValue(CPoint(50.5, 25.5)), 0.5f, 0.03f);
}

// With the default steps, lines fall every 10 units (20 px columns and 10 px rows), none on the
// edges. x labels run 10..100 unsigned, y labels +10..+90 signed.
TEST_F(WidePlotTest, LinearGridHasLinesInsideAndLabelsUpToTheMaximum)
{
    const auto context = draw();
    EXPECT_EQ(gridColumns(*context),
              (std::vector<CCoord>{20, 40, 60, 80, 100, 120, 140, 160, 180}));
    EXPECT_EQ(gridRows(*context), (std::vector<CCoord>{90, 80, 70, 60, 50, 40, 30, 20, 10}));
    EXPECT_EQ(context->texts(),
              strings({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "+10",
                       "+20", "+30", "+40", "+50", "+60", "+70", "+80", "+90"}));
    // The first x label sits right of its line, left-aligned. The others sit left of their lines,
    // right-aligned. y labels sit above their lines.
    const DrawOp* first = context->findText("10");
    EXPECT_EQ(first->rect, CRect(21, 90, 65, 99)) << "near the left edge: right of its line";
    EXPECT_EQ(first->align, kLeftText);
    const DrawOp* second = context->findText("20");
    EXPECT_EQ(second->rect, CRect(-5, 90, 39, 99)) << "left of its line";
    EXPECT_EQ(second->align, kRightText);
    EXPECT_EQ(context->findText("+50")->rect, CRect(2, 40, 41, 49)) << "above its line";
    EXPECT_EQ(context->findText("+10")->fontColor, kAxisColor);
    EXPECT_TRUE(context->lines(kGridColor).front().dashed);
}

TEST_F(WidePlotTest, GridOriginShiftsTheLines)
{
    // Origin 5 moves the columns by 5 units, which is 10 px.
    plot->setXGridOrigin(5);
    EXPECT_EQ(gridColumns(*draw()),
              (std::vector<CCoord>{10, 30, 50, 70, 90, 110, 130, 150, 170, 190}));
}

TEST_F(WidePlotTest, LabelOffsetShiftsTheScaleButNotTheLines)
{
    // A step of 0 removes the vertical lines and the x labels. Each y label shows its level plus
    // 23, so level -39 reads -16.
    plot->setXGridStep(0);
    plot->setYRange(-41, -5);
    plot->setYGridStep(2);
    plot->setYLabelOffset(23);
    const auto context = draw();
    std::vector<std::string> expected;
    for (int label = -16; label <= 16; label += 2)
        expected.push_back((label < 0 ? "" : "+") + std::to_string(label));
    EXPECT_EQ(context->texts(), expected);
    // -39 is the lowest level whose label (-16) is even; the lines lie 2 levels apart.
    EXPECT_EQ(gridRows(*context).size(), 17u);
    EXPECT_EQ(gridRows(*context).front(), plot->valueToPoint(0, -39).y);
}

// Magnitudes of 1000 or more print with a k, except negative x labels such as -1500. y labels
// always carry a sign, including "+0". An explicit format overrides both rules.
TEST_F(WidePlotTest, LabelsPrintThousandsWithAKAndYLabelsWithASign)
{
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    for (float value : {999.f, 1500.f, -1500.f})
        plot->drawXLabel(&context, value, nullptr);
    for (float value : {10.f, -20.f, 0.f, 2500.f})
        plot->drawYLabel(&context, value, nullptr);
    plot->drawXLabel(&context, 12.345f, "%2.1f");
    EXPECT_EQ(context.texts(),
              strings({"999", "1.5k", "-1500", "+10", "-20", "+0", "+2.5k", "12.3"}));
}

// Level 95 lies on row 5, too near the top for a label above it, so the label goes below. With
// right-side labels turned on, they end at the view's right edge, right-aligned.
TEST_F(WidePlotTest, YLabelNearTheTopEdgeGoesBelowItsLine)
{
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    plot->drawYLabel(&context, 95, nullptr);
    EXPECT_EQ(context.ops().front().rect, CRect(2, 7, 41, 16));
    plot->setYLabels(true, true);
    plot->drawYLabel(&context, 50, nullptr);
    EXPECT_EQ(context.ops().back().rect, CRect(161, 40, 200, 49)) << "at the right edge";
    EXPECT_EQ(context.ops().back().align, kRightText);
}

// In log mode the grid multiplies from origin 1 by step 10. Lines fall at 1000 and 10000 only, and
// each line runs from row 101 upward.
TEST_F(WidePlotTest, LogGridStartsAtTheFirstDecadeAboveTheMinimum)
{
    plot->setPlotMode(kPlotModeLogX);
    plot->setXRange(20, 20000);
    plot->setXGridOrigin(1);
    plot->setXGridStep(10);
    plot->setYGridStep(0);
    const auto context = draw();
    EXPECT_EQ(gridColumns(*context),
              (std::vector<CCoord>{plot->valueToPoint(1000, 0).x,
                                   plot->valueToPoint(10000, 0).x}))
        << "100 is the first value at or above 20 and gets no line";
    EXPECT_EQ(context->texts(), strings({"1.0k", "10.0k"}));
    EXPECT_EQ(context->lines(kGridColor).front().points[0].y, 101) << "drawn upwards";
}

// None of these steps moves the grid forward. Log factors of 1 or 0.5 never pass the maximum. At
// 1e9 a float's spacing is 64, so adding 1 is lost. The output must stay within the kMaxGridLines
// bound.
TEST_F(WidePlotTest, GridStepsThatDoNotAdvanceEndTheGrid)
{
    const struct
    {
        int32_t mode;
        float min;
        float max;
        float step;
    } cases[] = {
        {kPlotModeLogX, 20, 20000, 1},
        {kPlotModeLogX, 20, 20000, 0.5f},
        {kPlotModeLinear, 1e9f, 1.0001e9f, 1},
        {kPlotModeLinear, 0, 100, 1e-6f},
        {kPlotModePolar, 0, 100, 1e-6f},
    };
    for (const auto& c : cases)
    {
        plot->setPlotMode(c.mode);
        plot->setXRange(c.min, c.max);
        plot->setXGridOrigin(1);
        plot->setXGridStep(c.step);
        EXPECT_LE(draw()->ops().size(), 2u * kMaxGridLines + 40) << c.mode << " " << c.step;
    }
}

// Rings at y = -10 and y = 0 lie a third and two thirds of the way out, about 16.7 and 33.3 px,
// and the axis-coloured frame ellipse is drawn last. Eight steps of pi/4, summed in float, reach
// 2pi, so the ninth spoke overlaps the first.
TEST_F(PlotTest, PolarGridDrawsRingsAndNineSpokesOverAFullTurn)
{
    plot->setPlotMode(kPlotModePolar);
    plot->setXRange(0, 2 * kPi);
    plot->setXGridStep(kPi / 4);
    plot->setYRange(-20, 10);
    plot->setYGridStep(10);
    const auto context = draw();
    const std::vector<DrawOp> ellipses = context->ops(DrawOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 3u) << "rings at -10 and 0, then the frame";
    EXPECT_EQ(ellipses[0].rect, CRect(35, 35, 68, 68));
    EXPECT_EQ(ellipses[2].rect, CRect(0, 0, 101, 101));
    EXPECT_EQ(ellipses[2].frameColor, kAxisColor);
    const std::vector<DrawOp> spokes = context->lines(kGridColor);
    ASSERT_EQ(spokes.size(), 9u) << "summed in single precision, the last lands on the first";
    EXPECT_EQ(spokes[0].points[1], spokes[8].points[1]);
    EXPECT_EQ(spokes[2].points[0], CPoint(51, 51));
    EXPECT_EQ(spokes[2].points[1], CPoint(50, 1)) << "a quarter turn up";
    EXPECT_EQ(spokes[0].drawMode, kAntiAliasing);
}

// With the cross-hair on column 100, alpha falls with distance: 0 at 0 px, 141 at 20 px, 255 at 40
// px and beyond. Label "50" under the cross-hair vanishes, while "90" keeps its colour.
TEST_F(WidePlotTest, GridNearTheCrossHairFades)
{
    plot->setCursorEnabled(true);
    plot->setGridHighlight(true);
    plot->setYGridStep(0);
    CPoint where(100, 50);
    plot->onMouseEntered(where, 0);
    const auto context = draw();
    std::vector<uint8_t> alphas;
    for (const DrawOp& line : context->ops(DrawOp::Line))
        if (line.frameColor.red == kGridColor.red && line.points[0].x == line.points[1].x)
            alphas.push_back(line.frameColor.alpha);
    // Columns 20 .. 180; the cross-hair sits on column 100.
    EXPECT_EQ(alphas, (std::vector<uint8_t>{255, 255, 255, 141, 0, 141, 255, 255, 255}));
    EXPECT_EQ(context->findText("50")->fontColor.alpha, 0);
    EXPECT_EQ(context->findText("90")->fontColor, kAxisColor);
}

// The cases fit a linear ramp over 36 px, truncated. 18 px gives 255 × 18 / 36 = 127.5, which
// becomes 127, and 35.9 px of 200 gives 199.
TEST_F(PlotTest, FadeHalvesTheAlphaEighteenPixelsAway)
{
    class FadePlot : public CPlotAxes
    {
    public:
        FadePlot() : CPlotAxes(CRect(0, 0, 10, 10), nullptr, -1, nullptr) {}
        using CPlotAxes::fadeAlpha;
    } fade;
    EXPECT_EQ(fade.fadeAlpha(0, 255), 0);
    EXPECT_EQ(fade.fadeAlpha(18, 255), 127);
    EXPECT_EQ(fade.fadeAlpha(-18, 255), 127);
    EXPECT_EQ(fade.fadeAlpha(35.9, 200), 199);
    EXPECT_EQ(fade.fadeAlpha(36, 255), 255);
}

// Steps of 0 remove the grid, leaving three ops: the filled background, then drawData's point,
// then the stroked axis frame.
TEST_F(PlotTest, DrawsBackgroundDataGridAndFrameInThisOrder)
{
    plot->setTransparency(false);
    plot->setXGridStep(0);
    plot->setYGridStep(0);
    const auto context = draw();
    ASSERT_EQ(context->ops().size(), 3u);
    EXPECT_EQ(context->ops()[0].kind, DrawOp::Rect);
    EXPECT_EQ(context->ops()[0].fillColor, kBackColor);
    EXPECT_EQ(context->ops()[0].style, kDrawFilled);
    EXPECT_EQ(context->ops()[1].kind, DrawOp::Point) << "the subclass's data";
    EXPECT_EQ(context->ops()[2].kind, DrawOp::Rect);
    EXPECT_EQ(context->ops()[2].style, kDrawStroked);
    EXPECT_EQ(context->ops()[2].frameColor, kAxisColor);
    EXPECT_FALSE(context->ops()[2].dashed);
    // A hidden frame and the unknown mode 7 leave only the background and the point.
    plot->setFrameVisible(false);
    plot->setPlotMode(7);
    EXPECT_EQ(draw()->ops().size(), 2u) << "no grid in an unknown mode";
}

// Each setter is set to 1 and painted. Repeating 1 must not repaint, while 3 must dirty the view.
// Restoring 1 and painting again lets the next setter start clean.
TEST_F(PlotTest, SettersRedrawOnlyWhenTheValueChanges)
{
    const std::vector<std::function<void(float)>> setters = {
        [this](float v) { plot->setAxisColor(CColor(uint8_t(v))); },
        [this](float v) { plot->setDataColor(CColor(uint8_t(v))); },
        [this](float v) { plot->setDataFillColor(CColor(uint8_t(v))); },
        [this](float v) { plot->setCanvasColor(CColor(uint8_t(v))); },
        [this](float v) { plot->setGridColor(CColor(uint8_t(v))); },
        [this](float v) { plot->setXRange(v, 200); },
        [this](float v) { plot->setYRange(v, 200); },
        [this](float v) { plot->setXGridStep(v); },
        [this](float v) { plot->setXLabelOffset(v); },
        [this](float v) { plot->setXGridOrigin(v); },
        [this](float v) { plot->setXLabelsVisible(v > 2); },
        [this](float v) { plot->setYGridStep(v); },
        [this](float v) { plot->setYLabelOffset(v); },
        [this](float v) { plot->setYGridOrigin(v); },
        [this](float v) { plot->setYLabels(v > 2, false); },
        [this](float v) { plot->setYLabels(true, v > 2); },
        [this](float v) { plot->setPlotMode(int32_t(v)); },
        [this](float v) { plot->setFrameVisible(v > 2); },
        [this](float v) { plot->setMarkerRadius(int8_t(v)); },
    };
    for (size_t i = 0; i < setters.size(); i++)
    {
        setters[i](1);
        window.paint();
        setters[i](1);
        EXPECT_FALSE(window.repaints()) << "setter " << i << " with the same value";
        setters[i](3);
        EXPECT_TRUE(plot->isDirty()) << "setter " << i << " with a new value";
        setters[i](1);
        window.paint();
    }
}

// These three switches must not mark the view for a repaint.
TEST_F(PlotTest, FineFactorCursorAndHighlightSwitchesDoNotRedraw)
{
    plot->setFineFactor(4);
    plot->setCursorEnabled(true);
    plot->setGridHighlight(true);
    EXPECT_FALSE(window.repaints());
}

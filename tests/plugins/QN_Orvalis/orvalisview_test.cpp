// COrvalisView: level bands under the curve, the sliding time window, zoom freezing the
// history until it is cleared, and the read-out under the pointer.
#include "orvalisview.h"
#include "sharedseries.h"
#include "viewdrawing.h"

#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
const CColor kBandColors[] = {CColor(13, 88, 13, 255), CColor(62, 110, 14, 255),
                              CColor(110, 74, 14, 255), CColor(110, 14, 14, 255)};
const CColor kBlack(0, 0, 0, 255);

class TestView : public COrvalisView
{
public:
    // As the loudness meter sets it up on its first scale, -59..-5 LUFS over 108 rows (two
    // rows per LU, -5 on row 0) and 300 columns.
    TestView() : COrvalisView(CRect(0, 0, 301, 109), nullptr, -1, nullptr, 328, 4)
    {
        const float limits[] = {-29, -23, -17, -5};
        for (int8_t i = 0; i < 4; i++)
        {
            setZoneColor(kBandColors[i], i);
            setZoneLimit(limits[i], i);
        }
        setCurveBaseLevel(160);
        setGraphYRange(-59, -5, true);
        setMouseEnabled(true);
    }
    using COrvalisView::xGridStep;
};

class ViewTest : public ::testing::Test
{
protected:
    ViewTest() : view(new TestView), history(72000) {}
    ~ViewTest() override { view->forget(); }

    // The first count values of the short-term history, one per 0.1 s, bound as the editor
    // binds them. As in the engine, values already stored stay; new ones are loudness.
    void bind(size_t count, float loudness)
    {
        for (; stored < count; stored++)
            history[stored].store(loudness);
        view->setData(0.1f, float(count) * 0.1f, int32_t(count), history.data(), nullptr);
    }
    std::unique_ptr<RecordingDrawContext> draw()
    {
        return recordDrawing(view, CRect(0, 0, 400, 200));
    }
    void press(CCoord x, CCoord y)
    {
        CPoint where(x, y);
        view->onMouseDown(where, kLButton);
    }
    void move(CCoord x, CCoord y)
    {
        CPoint where(x, y);
        view->onMouseMoved(where, kLButton);
    }
    void release(CCoord x, CCoord y)
    {
        CPoint where(x, y);
        view->onMouseUp(where, kLButton);
    }
    void hover(CCoord x, CCoord y)
    {
        CPoint where(x, y);
        view->onMouseEntered(where, 0);
        view->onMouseMoved(where, 0);
    }
    std::vector<DrawOp> filledRects()
    {
        std::vector<DrawOp> rects;
        for (const DrawOp& op : draw()->ops(DrawOp::Rect))
            if (op.style == kDrawFilled)
                rects.push_back(op);
        return rects;
    }
    // The read-out's box, drawn filled and outlined.
    CRect readoutBox()
    {
        for (const DrawOp& op : draw()->ops(DrawOp::Rect))
            if (op.style == kDrawFilledAndStroked)
                return op.rect;
        return CRect();
    }

    TestView* view;
    SharedSeries history;
    size_t stored = 0;
};
} // namespace

TEST_F(ViewTest, BandsShowBeneathTheCurveAndBlackAboveIt)
{
    bind(300, -20.f);
    const std::vector<DrawOp> bands = filledRects();
    ASSERT_EQ(bands.size(), 4u);
    const CRect expected[] = {CRect(0, 48, 301, 109), CRect(0, 36, 301, 48),
                              CRect(0, 24, 301, 36), CRect(0, 0, 301, 24)};
    for (size_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(bands[i].rect, expected[i]) << i;
        EXPECT_EQ(bands[i].fillColor, kBandColors[i]) << i;
    }
    const std::vector<DrawOp> curves = draw()->ops(DrawOp::Polygon);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].fillColor, kBlack) << "the area above the curve";
    EXPECT_EQ(curves[0].points[4].y, 30) << "the curve on the row of -20 LUFS";
    EXPECT_EQ(curves[0].points[1].y, -1) << "closed along the top edge";
}

TEST_F(ViewTest, WithoutACurveTheViewIsBlackAndNewDataShowsItsBandsAtOnce)
{
    std::vector<DrawOp> fills = filledRects();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, view->getViewSize());
    EXPECT_EQ(fills[0].fillColor, kBlack);
    hover(150, 60);
    EXPECT_TRUE(draw()->ops(DrawOp::Ellipse).empty()) << "no read-out without data";

    bind(300, -20.f);
    fills = filledRects();
    ASSERT_EQ(fills.size(), 4u) << "the first picture after the data already has its bands";
    EXPECT_EQ(fills[0].fillColor, kBandColors[0]);
}

TEST_F(ViewTest, TheWindowEndsAtTheNewestValueAndNeverReachesBeforeTheFirst)
{
    struct Case
    {
        size_t count;
        float window;
        float xMin;
        float xMax;
        float gridStep;
    };
    const Case cases[] = {
        {950, 30.f, 65.f, 95.f, 3.f},           {950, 60.f, 35.f, 95.f, 5.f},
        {950, 300.f, 0.1f, 95.f, 30.f},         {950, 3600.f, 0.1f, 95.f, 30.f},
        {50, 30.f, 0.1f, 5.f, 1.f},             {6000, 600.f, 0.1f, 600.f, 180.f},
        {18000, 1800.f, 0.1f, 1800.f, 180.f},   {72000, 3600.f, 3600.f, 7200.f, 360.f},
    };
    for (const Case& c : cases)
    {
        view->setTimeWindow(c.window);
        bind(c.count, -20.f);
        EXPECT_FLOAT_EQ(view->getXMin(), c.xMin) << c.count << " values, " << c.window << " s";
        EXPECT_FLOAT_EQ(view->getXMax(), c.xMax) << c.count << " values, " << c.window << " s";
        EXPECT_EQ(view->xGridStep, c.gridStep) << c.count << " values, " << c.window << " s";
        EXPECT_FALSE(view->isZoomed()) << "the new range is also home";
    }
}

TEST_F(ViewTest, ZoomingFreezesTheHistoryUntilAClickReturnsHome)
{
    bind(950, -20.f);
    press(50, 20);
    move(150, 80);
    EXPECT_TRUE(view->isZoomed()) << "while the rectangle is dragged";
    release(150, 80);
    ASSERT_TRUE(view->isZoomed());
    const float zoomedMin = view->getXMin();
    const float zoomedMax = view->getXMax();
    EXPECT_LT(zoomedMax - zoomedMin, 30.f);

    bind(960, -10.f);
    EXPECT_EQ(view->getXMin(), zoomedMin);
    EXPECT_EQ(view->getXMax(), zoomedMax);
    EXPECT_FLOAT_EQ(view->getValueAt(90.f), -20.f) << "the old binding stays";

    press(10, 10);
    release(10, 10);
    EXPECT_FALSE(view->isZoomed());
    EXPECT_FLOAT_EQ(view->getXMax(), 95.f) << "home is where the view stood";
    bind(960, -10.f);
    EXPECT_FLOAT_EQ(view->getXMin(), 66.f) << "and it follows again";
    EXPECT_FLOAT_EQ(view->getXMax(), 96.f);
}

TEST_F(ViewTest, AClearedHistoryReturnsTheZoomedViewHomeOnTheNewData)
{
    bind(950, -20.f);
    press(50, 20);
    move(150, 80);
    release(150, 80);
    ASSERT_TRUE(view->isZoomed());

    // The engine's reset: the history starts again from its first entry, in place.
    stored = 0;
    bind(20, -10.f);
    EXPECT_FALSE(view->isZoomed());
    EXPECT_FLOAT_EQ(view->getXMin(), 0.1f);
    EXPECT_FLOAT_EQ(view->getXMax(), 2.f);
    EXPECT_FLOAT_EQ(view->getValueAt(1.f), -10.f) << "the new history is bound";
    EXPECT_EQ(view->getValueAt(90.f), 0.f) << "nothing beyond it";
}

TEST_F(ViewTest, TheReadOutShowsTheLoudnessWithTheScaleOffsetAndTheTime)
{
    view->setYLabelOffset(23.f);
    // 725.5 s of history: the window shows its last 30 s.
    bind(7255, -23.f);
    // Right of the view, past the newest value: the read-out holds the newest one.
    hover(320, 60);
    const std::unique_ptr<RecordingDrawContext> drawn = draw();
    ASSERT_NE(drawn->findText("SL: +0.0"), nullptr);
    ASSERT_NE(drawn->findText(" 00h:12m:05.5s"), nullptr);
    EXPECT_EQ(drawn->findText("SL: +0.0")->font.size, 14);
    EXPECT_EQ(drawn->findText(" 00h:12m:05.5s")->font.size, 10);
    const std::vector<DrawOp> circles = drawn->ops(DrawOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].rect, CRect(292, 28, 308, 44)) << "around the curve at -23, clamped";
}

TEST_F(ViewTest, TheReadOutBoxStaysInsideTheView)
{
    bind(300, -20.f);
    struct Case
    {
        CCoord x;
        CCoord y;
        CRect box;
    };
    const Case cases[] = {
        {150, 60, CRect(107, 30, 193, 60)}, // centred above the pointer
        {43, 60, CRect(0, 30, 86, 60)},     // flush with the left edge
        {44, 60, CRect(1, 30, 87, 60)},
        {258, 60, CRect(215, 30, 301, 60)}, // flush with the right edge
        {150, 5, CRect(107, 0, 193, 30)},   // near the top: kept inside
    };
    for (const Case& c : cases)
    {
        hover(c.x, c.y);
        EXPECT_EQ(readoutBox(), c.box) << c.x << ", " << c.y;
    }
}

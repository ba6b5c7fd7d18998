// COrvalisView: level bands under the curve, the sliding time window and its time labels,
// zoom freezing the history until it is cleared, and the read-out under the pointer.
#include "orvalisview.h"
#include "sharedseries.h"
#include "viewdrawing.h"

#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
    // rows per LU, -5 on row 0) and 300 columns unless given another size.
    explicit TestView(const CRect& size = CRect(0, 0, 301, 109))
        : COrvalisView(size, nullptr, -1, nullptr, 328, 4)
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
    // From 1000 s on the labels read as a clock, wider than whole seconds: on this view,
    // narrower than the window's, a 30-minute window then has lines every 5 minutes, a
    // 60-minute one every 15.
    const Case cases[] = {
        {950, 30.f, 65.f, 95.f, 3.f},           {950, 60.f, 35.f, 95.f, 5.f},
        {950, 300.f, 0.1f, 95.f, 30.f},         {950, 3600.f, 0.1f, 95.f, 30.f},
        {50, 30.f, 0.1f, 5.f, 1.f},             {6000, 600.f, 0.1f, 600.f, 180.f},
        {18000, 1800.f, 0.1f, 1800.f, 300.f},   {72000, 3600.f, 3600.f, 7200.f, 900.f},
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

namespace
{
// A time label's seconds: whole seconds, minutes and seconds, or hours, minutes and seconds.
float labelSeconds(const std::string& text)
{
    float seconds = 0.f;
    size_t start = 0;
    for (size_t colon = text.find(':'); ; colon = text.find(':', start))
    {
        seconds = seconds * 60.f + std::stof(text.substr(start, colon - start));
        if (colon == std::string::npos)
            return seconds;
        start = colon + 1;
    }
}

// The time labels of the window's history, measured in the fonts they are painted with.
class TimeLabelTest : public ::testing::Test
{
protected:
    struct Label
    {
        std::string text;
        // Where its text begins and ends.
        CCoord left;
        CCoord right;
    };

    TimeLabelTest() { setFontMetrics(&metrics); }
    ~TimeLabelTest() override
    {
        view->forget();
        setFontMetrics(nullptr);
    }

    // A history of so many seconds in a window of so many; beyond the two hours that the
    // engine stores, its values spread over the whole time.
    void measure(float seconds, float window)
    {
        view->setTimeWindow(window);
        const int32_t count = std::min(int32_t(seconds * 10.f), int32_t(history.size()));
        view->setData(0.1f, seconds, count, history.data(), nullptr);
    }
    // The labels along the bottom edge, left to right; the loudness labels are signed.
    std::vector<Label> labels()
    {
        std::vector<Label> found;
        const CRect size = view->getViewSize();
        for (const DrawOp& op : recordDrawing(view, size)->ops(DrawOp::Text))
            if (op.rect.bottom == size.bottom - 2 && op.text[0] != '+' && op.text[0] != '-')
            {
                const CCoord width =
                    metrics.stringWidth(op.font.name.c_str(), op.font.size, 0, op.text.c_str());
                found.push_back({op.text, op.points[0].x, op.points[0].x + width});
            }
        return found;
    }

    CairoFontMetrics metrics;
    // The loudness meter's history, as wide as in its window.
    TestView* view = new TestView(CRect(213, 26, 586, 353));
    SharedSeries history = SharedSeries(72000);
};
} // namespace

TEST_F(TimeLabelTest, EveryLabelReadsItsLinesTimeApartFromItsNeighboursForAnyMeasuringTime)
{
    const float times[] = {5.f,    95.f,   500.f,  999.f,   1000.f,  1020.f,  3599.f,
                           3600.f, 3700.f, 7200.f, 36000.f, 86399.f, 86400.f, 360000.f};
    const float windows[] = {30.f, 60.f, 300.f, 600.f, 1800.f, 3600.f};
    const CRect size = view->getViewSize();
    for (const float seconds : times)
        for (const float window : windows)
        {
            measure(seconds, window);
            const std::vector<Label> shown = labels();
            const std::string where =
                std::to_string(int(seconds)) + " s in " + std::to_string(int(window)) + " s";
            ASSERT_GE(shown.size(), 2u) << where;
            for (size_t i = 0; i < shown.size(); i++)
            {
                const Label& label = shown[i];
                const float time = labelSeconds(label.text);
                const CCoord line = view->valueToPoint(time, -59.f).x;
                EXPECT_TRUE(std::fabs(label.right - (line - 1)) < 0.01 ||
                            std::fabs(label.left - (line + 1)) < 0.01)
                    << where << ": \"" << label.text << "\" beside its line at " << line;
                EXPECT_GE(label.left, size.left) << where << ": " << label.text;
                EXPECT_LE(label.right, size.right) << where << ": " << label.text;
                if (i == 0)
                    continue;
                EXPECT_GT(time, labelSeconds(shown[i - 1].text)) << where << ": " << label.text;
                EXPECT_GE(label.left - shown[i - 1].right, 4.)
                    << where << ": \"" << shown[i - 1].text << "\" runs into \"" << label.text
                    << "\"";
            }
        }
}

TEST_F(TimeLabelTest, BelowOneThousandSecondsTheLabelsReadSecondsAndFromThereOnAsAClock)
{
    struct Case
    {
        float seconds;
        float window;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {95.f, 30.f, {"66", "69", "72", "75", "78", "81", "84", "87", "90", "93"}},
        {999.f, 3600.f, {"180", "360", "540", "720", "900"}},
        {1000.f, 30.f, {"16:15", "16:20", "16:25", "16:30", "16:35", "16:40"}},
        {1020.f, 30.f, {"16:35", "16:40", "16:45", "16:50", "16:55", "17:00"}},
        {3700.f, 3600.f, {"10:00", "20:00", "30:00", "40:00", "50:00", "1:00:00"}},
        {86400.f,
         3600.f,
         {"23:10:00", "23:20:00", "23:30:00", "23:40:00", "23:50:00", "24:00:00"}},
    };
    for (const Case& c : cases)
    {
        measure(c.seconds, c.window);
        std::vector<std::string> texts;
        for (const Label& label : labels())
            texts.push_back(label.text);
        EXPECT_EQ(texts, c.texts) << c.seconds << " s in " << c.window << " s";
    }
}

// Tests of CVUMeter: level and peak tracking, the zone-coloured bar (normal and inverted),
// the scale and its fading near the peak read-out, peak hold and the redraw rules.
#include "controlframe.h"

#include "palette.h"
#include "vumeter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One colour per zone, bottom zone first; the tests compare drawn colours against these.
const CColor kZoneColors[] = {CColor(0, 200, 0, 255), CColor(128, 255, 0, 255),
                              CColor(255, 160, 0, 255), CColor(255, 0, 0, 255)};

// Makes the protected level and peak readable from the tests.
class TestMeter : public CVUMeter
{
public:
    TestMeter(const CRect& size, float min, float max, int8_t zones)
        : CVUMeter(size, min, max, nullptr, zones)
    {
    }
    using CVUMeter::level;
    using CVUMeter::peak;
};

// A loudness meter over -48..0, 97 pixels high: two pixels per dB, 0 dB on row 0.
class MeterTest : public ::testing::Test
{
protected:
    // Worked mapping: -48..0 on 97 rows puts a level L on row -2L, so -26 is row 52 and -48 is row
    // 96.
    MeterTest() : meter(new TestMeter(CRect(0, 0, 40, 97), -48, 0, 4)), window(meter)
    {
        // Zone 0 ends at -26, zone 1 at -23, zone 2 at -20; zone 3 goes up to 160.
        const float limits[] = {-26, -23, -20, 160};
        for (int8_t zone = 0; zone < 4; zone++)
        {
            meter->setZoneColor(kZoneColors[zone], zone);
            meter->setZoneLimit(limits[zone], zone);
        }
    }

    // Draws the meter into a fresh recording context, so each call sees only the operations of one
    // drawing.
    std::unique_ptr<RecordingDrawContext> draw()
    {
        auto context = std::make_unique<RecordingDrawContext>(CRect(0, 0, 400, 300));
        meter->draw(context.get());
        return context;
    }
    struct Segment
    {
        CRect rect;
        CColor color;
    };
    // The bar's filled rectangles, bottom to top.
    std::vector<Segment> bar()
    {
        std::vector<Segment> segments;
        // Only filled rectangles are taken; the bar segments are drawn filled, so other rectangles
        // drop out.
        for (const DrawOp& op : draw()->ops(DrawOp::Rect))
            if (op.style == kDrawFilled)
                segments.push_back({op.rect, op.fillColor});
        return segments;
    }

    TestMeter* meter;
    ControlFrame window;
};

// Bar segments are drawn in the zone colour with alpha 96; the read-out and peak line use the
// solid colour.
CColor translucent(CColor color)
{
    color.alpha = 96;
    return color;
}

// A meter over 0..200 on 201 rows with a tick on every level: row = 200 - level.
class ScaleTest : public ::testing::Test
{
protected:
    // 0..200 on 201 rows gives one row per level, so a peak of 100 sits on row 100 and rows map to
    // levels without rounding.
    ScaleTest() : meter(new TestMeter(CRect(0, 0, 40, 201), 0, 200, 1)), window(meter)
    {
        meter->setYGridStep(1);
        meter->setPeakHold(true);
    }
    // The alpha of the tick on a row.
    int tickAlpha(CCoord row)
    {
        // Ticks are matched on the axis colour's red and green only, because their alpha changes
        // near the read-out; -1 means no tick on that row.
        for (const DrawOp& op : draw()->ops(DrawOp::Line))
            if (op.points[0].y == row && op.frameColor.red == kAxisColor.red &&
                op.frameColor.green == kAxisColor.green)
                return op.frameColor.alpha;
        return -1;
    }
    std::unique_ptr<RecordingDrawContext> draw()
    {
        auto context = std::make_unique<RecordingDrawContext>(CRect(0, 0, 400, 300));
        meter->draw(context.get());
        return context;
    }

    TestMeter* meter;
    ControlFrame window;
};
} // namespace

TEST_F(MeterTest, NewMeterIsAnEmptyScaleOnTheRight)
{
    TestMeter* fresh = new TestMeter(CRect(0, 0, 40, 97), -48, 0, 2);
    ControlFrame other(fresh);
    // The floor of -48 maps to the last row, 96.
    EXPECT_EQ(fresh->valueToPoint(0, -48).y, 96);
    EXPECT_EQ(fresh->level, -48.f + 1e-8f);
    EXPECT_EQ(fresh->peak, -160.f);
    EXPECT_FALSE(fresh->getMouseEnabled());
    EXPECT_TRUE(fresh->getTransparency());
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    fresh->draw(&context);
    // Labels come every 10 from -40 up to +0, with the sign always shown.
    EXPECT_EQ(context.texts(), (std::vector<std::string>{"-40.0", "-30.0", "-20.0", "-10.0",
                                                          "+0.0"}));
    EXPECT_EQ(context.findText("+0.0")->align, kRightText);
    EXPECT_TRUE(context.ops(DrawOp::Rect).empty()) << "no bar, no frame";
}

TEST_F(MeterTest, BarRisesThroughTheZonesUpToTheLevel)
{
    // Worked trace for -21: rows 97..52 cover -48..-26 in zone 0, rows 52..46 cover -26..-23 in
    // zone 1, and zone 2 stops at the level's row 42, so three segments.
    meter->setValue(-21);
    const std::vector<Segment> segments = bar();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].rect, CRect(0, 52, 40, 97));
    EXPECT_EQ(segments[0].color, translucent(kZoneColors[0]));
    EXPECT_EQ(segments[1].rect, CRect(0, 46, 40, 52));
    EXPECT_EQ(segments[1].color, translucent(kZoneColors[1]));
    EXPECT_EQ(segments[2].rect, CRect(0, 42, 40, 46));
    EXPECT_EQ(segments[2].color, translucent(kZoneColors[2]));
}

TEST_F(MeterTest, LevelAboveTheScaleFillsToTheTopEdge)
{
    // +3 is above the 0 dB top, so the zone 3 segment runs from -20 on row 40 to row 0 and no
    // further.
    meter->setValue(3);
    const std::vector<Segment> segments = bar();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[3].rect, CRect(0, 0, 40, 40));
    EXPECT_EQ(segments[3].color, translucent(kZoneColors[3]));
}

TEST_F(MeterTest, InvertedBarHangsFromTheTopDownToTheLevel)
{
    // -20..0 over 101 rows is 5 rows per dB, so -6 is row 30 and the inverted bar fills rows 0 to
    // 30.
    TestMeter* gain = new TestMeter(CRect(0, 0, 40, 101), -20, 0, 1);
    ControlFrame other(gain);
    gain->setInverted(true);
    gain->setValue(-6);
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    gain->draw(&context);
    const std::vector<DrawOp> rects = context.ops(DrawOp::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, CRect(0, 0, 40, 30));
}

TEST_F(MeterTest, PeakFollowsTheExtremeAndReadsZeroWithoutPeakHold)
{
    // The peak still follows the highest level while peak hold is off, but getPeak reports 0 then.
    meter->setValue(-10);
    meter->setValue(-30);
    EXPECT_EQ(meter->level, -30.f);
    EXPECT_EQ(meter->peak, -10.f);
    EXPECT_EQ(meter->getPeak(), 0.f);
    meter->setPeakHold(true);
    EXPECT_TRUE(meter->getMouseEnabled());
    meter->setValue(-10);
    meter->setValue(-30);
    EXPECT_EQ(meter->getPeak(), -10.f);
    meter->setInverted(true);
    meter->setValue(-10);
    meter->setValue(-30);
    EXPECT_EQ(meter->getPeak(), -30.f) << "inverted, the peak is the lowest level";
    meter->setPeakHold(false);
    EXPECT_FALSE(meter->getMouseEnabled());
}

TEST_F(MeterTest, ValuesAreLimitedToFloorAndCeiling)
{
    // 500 is clamped to 160.
    meter->setValue(500);
    EXPECT_EQ(meter->level, 160.f);
    meter->setValueFloor(-60);
    EXPECT_EQ(meter->peak, -60.f) << "a new floor resets the peak";
    meter->setValue(-100);
    EXPECT_EQ(meter->level, -60.f);
    meter->setValue(0);
    // Set 0 first so the NaN has to move the level back to the floor.
    meter->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(meter->level, -60.f) << "NaN is no level: an empty bar";
}

TEST_F(MeterTest, PeakLineAndReadOutInTheZoneColourOfThePeak)
{
    meter->setPeakHold(true);
    // -22 lies in zone 2 (-23..-20) and on row 44, so the read-out and line use zone 2's colour
    // and the text sits on rows 34..43.
    meter->setValue(-22);
    auto context = draw();
    const DrawOp* readOut = context->findText("-22.0");
    ASSERT_NE(readOut, nullptr);
    EXPECT_EQ(readOut->fontColor, kZoneColors[2]);
    EXPECT_EQ(readOut->rect, CRect(0, 34, 40, 43)) << "above the line on row 44";
    const std::vector<DrawOp> lines = context->lines(kZoneColors[2]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], CPoint(0, 44));
    EXPECT_EQ(lines[0].points[1], CPoint(39, 44));
    // At -2 the line is on row 4, too near the top for text above it, so the read-out moves below
    // to rows 6..15.
    meter->setValue(-2);
    EXPECT_EQ(draw()->findText("-2.0")->rect, CRect(0, 6, 40, 15)) << "below it near the top";
}

TEST_F(MeterTest, PeakAboveEveryZoneLimitTakesTheLastZonesColour)
{
    meter->setPeakHold(true);
    // With zone 3 ending at 0, a peak of +9 passes every limit; its row, -18, is held to row 0.
    meter->setZoneLimit(0, 3);
    meter->setPeak(9);
    const auto context = draw();
    const DrawOp* readOut = context->findText("+9.0");
    ASSERT_NE(readOut, nullptr);
    EXPECT_EQ(readOut->fontColor, kZoneColors[3]);
    ASSERT_EQ(context->lines(kZoneColors[3]).size(), 1u);
    EXPECT_EQ(context->lines(kZoneColors[3])[0].points[0].y, 0) << "the row limited to the view";
}

TEST_F(MeterTest, ClickResetsThePeakWhenPeakHoldIsOn)
{
    meter->setPeakHold(true);
    meter->setValue(-5);
    // The press resets the peak to -160 and leaves no bar until a new level comes.
    window.press(20, 50);
    EXPECT_EQ(meter->peak, -160.f);
    EXPECT_TRUE(bar().empty()) << "empty until the next level";
}

TEST_F(MeterTest, SettersRedrawOnlyWhenTheValueChanges)
{
    meter->setPeakHold(true);
    meter->setValue(-12);
    meter->setPeak(-3);
    window.paint();
    // Each of these repeats a value already held or names a zone outside 0..3, and none of them
    // may cause a repaint.
    meter->setValue(-12);
    meter->setPeak(-3);
    meter->setZoneColor(kZoneColors[1], 1);
    meter->setZoneLimit(-23, 1);
    meter->setZoneColor(kZoneColors[1], 4);
    meter->setZoneLimit(-5, -1);
    meter->setInverted(false);
    meter->setPeakHold(true);
    meter->setValueFloor(-160);
    meter->setValueCeiling(160);
    EXPECT_FALSE(window.repaints());
    meter->setValue(-11);
    EXPECT_TRUE(window.repaints());
    meter->setPeak(-2);
    EXPECT_TRUE(window.repaints());
    meter->setZoneColor(kZoneColors[0], 1);
    EXPECT_TRUE(window.repaints());
    meter->setZoneLimit(-24, 1);
    EXPECT_TRUE(window.repaints());
}

TEST_F(MeterTest, ZeroZonesAreTakenAsOne)
{
    // A zone count of 0 is used as one zone, and the read-out then takes kDataColor, not a zone
    // colour.
    TestMeter* plain = new TestMeter(CRect(0, 0, 40, 97), -48, 0, 0);
    ControlFrame other(plain);
    plain->setPeakHold(true);
    plain->setValue(-11);
    RecordingDrawContext context(CRect(0, 0, 400, 300));
    plain->draw(&context);
    EXPECT_EQ(context.findText("-11.0")->fontColor, kDataColor);
    EXPECT_EQ(plain->getZoneIndex(200), 1);
}

TEST_F(ScaleTest, TicksFadeAroundThePeakReadOut)
{
    // Peak 100 puts the read-out line on row 100; ticks are hidden there, half faded 18 rows off
    // on either side, 177 at 25 rows and solid from 26 rows on.
    meter->setPeak(100);
    EXPECT_EQ(tickAlpha(100), 0);
    EXPECT_EQ(tickAlpha(118), 127);
    EXPECT_EQ(tickAlpha(82), 127);
    EXPECT_EQ(tickAlpha(125), 177);
    EXPECT_EQ(tickAlpha(126), 255);
    meter->setInverted(true);
    meter->setPeak(100);
    // Inverted, the read-out text lies below the line, so the hidden tick moves from row 100 down
    // to row 109.
    EXPECT_EQ(tickAlpha(109), 0) << "the inverted read-out sits below its line";
    meter->setPeakHold(false);
    EXPECT_EQ(tickAlpha(109), 255) << "no read-out, no fading";
}

TEST_F(ScaleTest, LabelOffsetShiftsTheScaleAndBothEndsCarryTicks)
{
    meter->setPeakHold(false);
    // Worked labels: the range -41..-5 with offset 23 reads -18..18, and step 2 gives 19 labels.
    meter->setYRange(-41, -5);
    meter->setYGridStep(2);
    meter->setYLabelOffset(23);
    std::vector<std::string> expected;
    char text[16];
    for (int label = -18; label <= 18; label += 2)
    {
        snprintf(text, sizeof text, "%+2.1f", float(label));
        expected.push_back(text);
    }
    EXPECT_EQ(draw()->texts(), expected);
}

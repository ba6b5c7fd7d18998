// Tests of CAnalogVuMeter: the needle's line at the ends and the middle, its redraw rule.
#include "analogvumeter.h"

#include "controlframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The needle's two ends as draw records them: the first point is the tip and the second the tail.
struct Needle
{
    CPoint tip;
    CPoint tail;
};

// Draws into a context wider than the meter, so ends past the view's edges are still recorded. It
// expects exactly one operation and returns a zeroed Needle when no line was drawn, so a missing
// line fails the comparisons rather than indexing an empty list.
Needle needleOf(CAnalogVuMeter* meter)
{
    RecordingDrawContext context(CRect(-50, -50, 300, 300));
    meter->draw(&context);
    const std::vector<DrawOp> lines = context.ops(DrawOp::Line);
    EXPECT_EQ(context.ops().size(), 1u) << context.dump();
    if (lines.empty())
        return {};
    return {lines[0].points[0], lines[0].points[1]};
}
} // namespace

TEST(AnalogVuMeter, NeedleSweepsBetweenTheViewsEdges)
{
    struct Case
    {
        float value;
        CPoint tip;
        CPoint tail;
    };
    // fastSin and fastCos of the half angle asin(0.5): 0.5556 and 0.8889.
    const Case cases[] = {
        {0.5f, CPoint(50, 0), CPoint(50, 40)},
        {1.f, CPoint(105.56, 11.11), CPoint(83.33, 40)},
        {0.f, CPoint(-5.56, 11.11), CPoint(16.67, 40)},
    };
    // Width 100 and radius 100 give a half angle of asin(50/100) ≈ 0.5236.
    CAnalogVuMeter* meter = new CAnalogVuMeter(CRect(0, 0, 100, 40), 100);
    // For a value of 1 the tip lands 100·0.5556 = 55.56 right of the centre x of 50 and 100·(1 −
    // 0.8889) = 11.11 below the top. The tail lands 60·0.5556 = 33.33 right of centre, on the
    // bottom edge at 40.
    EXPECT_NEAR(meter->getHalfAngle(), 0.5236f, 1e-4f);
    for (const Case& c : cases)
    {
        meter->setNeedleValue(c.value);
        const Needle needle = needleOf(meter);
        EXPECT_NEAR(needle.tip.x, c.tip.x, 0.01) << c.value;
        EXPECT_NEAR(needle.tip.y, c.tip.y, 0.01) << c.value;
        EXPECT_NEAR(needle.tail.x, c.tail.x, 0.01) << c.value;
        EXPECT_NEAR(needle.tail.y, c.tail.y, 0.01) << c.value;
    }
    meter->forget();
}

TEST(AnalogVuMeter, NeedleIsAThinTranslucentBlackLine)
{
    CAnalogVuMeter* meter = new CAnalogVuMeter(CRect(10, 10, 110, 50), 100);
    meter->setBackground(new CBitmap(100, 40));
    // The meter keeps the picture set on it, so the local reference can be released here.
    meter->getBackground()->forget();
    EXPECT_EQ(meter->getNeedleValue(), 0.f);
    meter->setNeedleValue(0.5f);
    RecordingDrawContext context(CRect(0, 0, 200, 100));
    meter->draw(&context);
    ASSERT_EQ(context.ops().size(), 1u) << "the dial picture is not drawn";
    const DrawOp& line = context.ops()[0];
    EXPECT_EQ(line.frameColor, CColor(0, 0, 0, 150));
    EXPECT_EQ(line.lineWidth, 1);
    EXPECT_FALSE(line.dashed);
    EXPECT_EQ(line.drawMode, kAntiAliasing);
    // The view spans x 10 to 110 and y 10 to 50, so at 0.5 the needle runs straight down the
    // middle, x = 60, from top to bottom.
    EXPECT_EQ(line.points[0], CPoint(60, 10));
    EXPECT_EQ(line.points[1], CPoint(60, 50));
    meter->forget();
}

TEST(AnalogVuMeter, ShortNeedleSwingsAQuarterTurnInsteadOfNaN)
{
    // Radii of 30, 0 and -20 are all below half the width of 50, so asin would get an argument
    // outside [-1, 1].
    for (int32_t radius : {30, 0, -20})
    {
        CAnalogVuMeter* meter = new CAnalogVuMeter(CRect(0, 0, 100, 40), radius);
        // fabs allows the negative radius to give -π/2.
        EXPECT_FLOAT_EQ(std::fabs(meter->getHalfAngle()), 1.5707964f) << radius;
        meter->setNeedleValue(1.f);
        const Needle needle = needleOf(meter);
        EXPECT_TRUE(std::isfinite(needle.tip.x) && std::isfinite(needle.tip.y)) << radius;
        meter->forget();
    }
}

TEST(AnalogVuMeter, SameValueRedrawsOnce)
{
    CAnalogVuMeter* meter = new CAnalogVuMeter(CRect(0, 0, 100, 40), 100);
    // The frame starts fully painted, so only the setter calls below can cause a repaint.
    ControlFrame frame(meter);
    meter->setNeedleValue(0.7f);
    EXPECT_TRUE(frame.repaints());
    meter->setNeedleValue(0.7f);
    EXPECT_FALSE(frame.repaints());
}

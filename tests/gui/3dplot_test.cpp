// Tests of C3DPlot: the perspective projection, the view angles and the background.
#include "3dplot.h"

#include "controlframe.h"
#include "palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Counts how often the view changed, as a subclass that caches its scene would.
class CountingPlot : public C3DPlot
{
public:
    using C3DPlot::C3DPlot;
    // Counts each time the plot reports a changed view, including calls that leave the angles as
    // they were.
    void viewChanged() override { changes++; }
    int changes = 0;
};

// π/2 as a float, the quarter turn used for both azimuth and elevation.
constexpr float kQuarterTurn = 1.5707964f;
} // namespace

TEST(C3DPlot, StartsWithThePaletteMouseOffAndTransparent)
{
    C3DPlot* plot = new C3DPlot(CRect(0, 0, 200, 100), nullptr, 0, nullptr);
    EXPECT_EQ(plot->getPlotColor0(), kDataColor);
    EXPECT_EQ(plot->getPlotColor1(), kFillColor);
    EXPECT_EQ(plot->getPlotColor2(), kBackColor);
    EXPECT_FALSE(plot->getMouseEnabled());
    EXPECT_TRUE(plot->getTransparency());
    plot->forget();
}

TEST(C3DPlot, ProjectsThroughAzimuthElevationAndPerspective)
{
    struct Case
    {
        float azimuth;
        float elevation;
        float x, y, z;
        CPoint expected;
    };
    // At distance 2 these 200×100 views map one unit to 50 pixels from the centre (100,50), with y
    // upward; depth z scales that by distance/(distance+z), so (1,1,2) moves 50·2/4 = 25 to
    // (125,25). At zero angles z is pure depth; a quarter azimuth turns z onto x, and a quarter
    // elevation turns z onto y.
    const Case cases[] = {
        {0, 0, 1, 0, 0, CPoint(150, 50)},
        {0, 0, 0, 1, 0, CPoint(100, 0)},
        {0, 0, 0, 0, 1, CPoint(100, 50)},
        {0, 0, 1, 1, 2, CPoint(125, 25)},
        {0, 0, -1, -1, 0, CPoint(50, 100)},
        {kQuarterTurn, 0, 0, 0, 1, CPoint(150, 50)},
        {kQuarterTurn, 0, 1, 0, 0, CPoint(100, 50)},
        {0, kQuarterTurn, 0, 0, 1, CPoint(100, 0)},
    };
    C3DPlot* plot = new C3DPlot(CRect(0, 0, 200, 100), nullptr, 0, nullptr);
    for (const Case& c : cases)
    {
        plot->setViewAngles(c.azimuth, c.elevation, 2.f);
        EXPECT_EQ(plot->project(c.x, c.y, c.z), c.expected)
            << c.azimuth << " " << c.elevation << ": " << c.x << "," << c.y << "," << c.z;
    }
    plot->forget();
}

TEST(C3DPlot, ProjectionTruncatesTowardsZeroFromTheViewsCentre)
{
    C3DPlot* plot = new C3DPlot(CRect(10, 20, 110, 120), nullptr, 0, nullptr);
    // The centre here is (60,70): 0.5 unit moves 25 right, and -0.5 in y moves 25 down, giving
    // (85,95).
    EXPECT_EQ(plot->project(0.5f, -0.5f, 0.f), CPoint(85, 95));
    // -0.99·50 = -49.5 from 60 and 70 truncates to -49, giving 11 and 21 rather than 10.
    EXPECT_EQ(plot->project(-0.99f, 0.99f, 0.f), CPoint(11, 21)) << "49.5 truncates to 49";
    plot->setViewAngles(0, 0, 4.f);
    // Distance 4 with z = 4 scales by 4/8, so one unit moves 25 pixels: 60 + 25 = 85.
    EXPECT_EQ(plot->project(1.f, 0.f, 4.f), CPoint(85, 70)) << "twice as far, half as large";
    plot->forget();
}

TEST(C3DPlot, EveryViewAngleCallRecomputesAndRedraws)
{
    CountingPlot* plot = new CountingPlot(CRect(0, 0, 200, 100), nullptr, 0, nullptr);
    plot->setTransparency(false);
    // The frame paints once on construction, so later repaints come only from the calls below.
    ControlFrame frame(plot);
    // Zeroed so that only the two calls below are counted.
    plot->changes = 0;
    plot->setViewAngles(0, 0, 2);
    EXPECT_EQ(plot->changes, 1);
    EXPECT_TRUE(frame.repaints());
    plot->setViewAngles(0, 0, 2);
    EXPECT_EQ(plot->changes, 2) << "also when nothing changed";
    EXPECT_TRUE(frame.repaints());
}

TEST(C3DPlot, ColourSettersRedrawOnlyOnAChange)
{
    C3DPlot* plot = new C3DPlot(CRect(0, 0, 200, 100), nullptr, 0, nullptr);
    plot->setTransparency(false);
    ControlFrame frame(plot);
    // Each of the three colour setters is run through a member pointer: a new colour must repaint,
    // and the same colour again must not.
    for (void (C3DPlot::*setter)(const CColor&) :
         {&C3DPlot::setPlotColor0, &C3DPlot::setPlotColor1, &C3DPlot::setPlotColor2})
    {
        (plot->*setter)(CColor(1, 2, 3, 4));
        EXPECT_TRUE(frame.repaints());
        (plot->*setter)(CColor(1, 2, 3, 4));
        EXPECT_FALSE(frame.repaints());
    }
    // The loop ran colour 2's setter last, leaving it at the value set.
    EXPECT_EQ(plot->getPlotColor2(), CColor(1, 2, 3, 4));
}

TEST(C3DPlot, DrawsTheBackgroundColourOnlyWhenOpaqueThenThePicture)
{
    CBitmap* picture = new CBitmap(200, 100);
    C3DPlot* plot = new C3DPlot(CRect(0, 0, 200, 100), nullptr, 0, picture);
    RecordingDrawContext context(CRect(0, 0, 200, 100));
    plot->draw(&context);
    // While transparent, draw records only the picture, with no background fill.
    ASSERT_EQ(context.ops().size(), 1u) << context.dump();
    EXPECT_EQ(context.ops()[0].kind, DrawOp::Bitmap);

    plot->setTransparency(false);
    context.clear();
    plot->draw(&context);
    ASSERT_EQ(context.ops().size(), 2u) << context.dump();
    EXPECT_EQ(context.ops()[0].kind, DrawOp::Rect);
    EXPECT_EQ(context.ops()[0].fillColor, kBackColor);
    EXPECT_EQ(context.ops()[0].rect, CRect(0, 0, 200, 100));
    // Opaque, the picture follows the background fill, drawn from its top-left at full alpha.
    EXPECT_EQ(context.ops()[1].bitmapOffset, CPoint(0, 0));
    EXPECT_EQ(context.ops()[1].alpha, 1.f);
    plot->forget();
    picture->forget();
}

TEST(C3DPlot, CopyKeepsColoursAndView)
{
    C3DPlot* plot = new C3DPlot(CRect(0, 0, 200, 100), nullptr, 7, nullptr);
    plot->setPlotColor1(CColor(9, 8, 7, 6));
    plot->setViewAngles(0.3f, -0.2f, 3.f);
    // The cast relies on newCopy producing a C3DPlot, which the type checks below confirm.
    C3DPlot* copy = static_cast<C3DPlot*>(plot->newCopy());
    EXPECT_TRUE(copy->isTypeOf("C3DPlot"));
    EXPECT_TRUE(copy->isTypeOf("CControl"));
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getPlotColor1(), CColor(9, 8, 7, 6));
    // Equal projections show the copy keeps the azimuth, elevation and distance.
    EXPECT_EQ(copy->project(0.7f, 0.4f, -0.5f), plot->project(0.7f, 0.4f, -0.5f));
    copy->forget();
    plot->forget();
}

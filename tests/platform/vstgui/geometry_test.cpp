// Tests of CPoint and CRect: edges, intersection, union, overlap and normalisation.
#include "vstgui/geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, IsInsideCountsAllFourEdgesButPointInsideOnlyLeftAndTop)
{
    const CRect rect(10, 20, 30, 40);
    struct Case
    {
        CPoint point;
        bool inside;
        bool pointInside;
    };
    const Case cases[] = {
        {CPoint(10, 20), true, true},  {CPoint(30, 40), true, false},
        {CPoint(30, 25), true, false}, {CPoint(9.9, 25), false, false},
        {CPoint(20, 41), false, false}, {CPoint(29.5, 39.5), true, true},
    };
    for (const Case& c : cases)
    {
        // isInside counts the right and bottom edges, so 30,40 is inside. pointInside excludes
        // those edges, so 30,25 fails it.
        EXPECT_EQ(c.point.isInside(rect), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(rect.pointInside(c.point), c.pointInside) << c.point.x << "," << c.point.y;
    }
}

TEST(Geometry, RectanglesThatOnlyTouchDoNotOverlap)
{
    const CRect rect(0, 0, 10, 10);
    // Overlap needs a shared area. Rectangles that only touch at 10, and the zero-size 5,5..5,5,
    // do not overlap.
    EXPECT_TRUE(rect.rectOverlap(CRect(9, 9, 20, 20)));
    EXPECT_FALSE(rect.rectOverlap(CRect(10, 0, 20, 10)));
    EXPECT_FALSE(rect.rectOverlap(CRect(0, 10, 10, 20)));
    EXPECT_FALSE(rect.rectOverlap(CRect(5, 5, 5, 5)));
}

TEST(Geometry, BoundIntersectsAndLeavesEmptyWhenDisjoint)
{
    CRect rect(0, 0, 100, 50);
    // bound intersects 0..100 x 0..50 with 20..200 x -10..30, which gives 20,0..100,30.
    EXPECT_EQ(rect.bound(CRect(20, -10, 200, 30)), CRect(20, 0, 100, 30));
    CRect apart(0, 0, 10, 10);
    apart.bound(CRect(20, 20, 30, 30));
    EXPECT_TRUE(apart.isEmpty());
}

TEST(Geometry, UniteGrowsToHoldBoth)
{
    CRect rect(10, 10, 20, 20);
    // unite grows the rectangle in place. The first call gives 10,5..30,20. The second adds a
    // rectangle already held and changes nothing. The third extends the result to -5,5..30,50.
    EXPECT_EQ(rect.unite(CRect(15, 5, 30, 12)), CRect(10, 5, 30, 20));
    EXPECT_EQ(rect.unite(CRect(12, 8, 18, 15)), CRect(10, 5, 30, 20)) << "one already held";
    EXPECT_EQ(rect.unite(CRect(-5, 40, 0, 50)), CRect(-5, 5, 30, 50)) << "one apart";
}

TEST(Geometry, NormalizeSwapsReversedEdges)
{
    CRect rect(30, 40, 10, 20);
    EXPECT_EQ(rect.normalize(), CRect(10, 20, 30, 40));
}

TEST(Geometry, MovingKeepsSizeAndSizeSettersKeepOrigin)
{
    CRect rect(CPoint(5, 6), CPoint(20, 10));
    // The two-point constructor takes an origin and a size: 5 + 20 = 25 and 6 + 10 = 16.
    EXPECT_EQ(rect, CRect(5, 6, 25, 16));
    rect.moveTo(100, 200);
    EXPECT_EQ(rect, CRect(100, 200, 120, 210));
    // setWidth returns the rectangle, so setHeight can be chained. Both keep the origin 100,200.
    rect.setWidth(4).setHeight(3);
    EXPECT_EQ(rect, CRect(100, 200, 104, 203));
    rect.inset(1, 1);
    EXPECT_EQ(rect, CRect(101, 201, 103, 202));
    EXPECT_EQ(CPoint(1, 2) + CPoint(3, 4), CPoint(4, 6));
    // h and v read the same coordinates as x and y.
    EXPECT_EQ(CPoint(1, 2).h, 1);
    EXPECT_EQ(CPoint(1, 2).v, 2);
}

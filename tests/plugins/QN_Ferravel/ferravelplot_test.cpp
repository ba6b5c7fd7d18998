// Tests of CFerravelPlot: how a source's width, switch and selection show in its circle.
#include "ferravelplot.h"

#include "palette.h"
#include "sourcecircles.h"

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Two sources in a 121 x 121 plot over -60..60, drawn up to 30 pixels wide as in the window.
class FerravelPlotTest : public ::testing::Test
{
protected:
    // Parameters 0..3 belong to the first source and 4..7 to the second. From the tests, 1 is its
    // vertical position, 2 its switch and 3 its size. The plot is handed to the frame by addView,
    // so the destructor releases only the frame.
    FerravelPlotTest()
        : frame(new CFrame(CRect(0, 0, 121, 121), nullptr, nullptr)),
          plot(new CFerravelPlot(CRect(0, 0, 121, 121), nullptr, -1, nullptr))
    {
        plot->setXRange(-60, 60);
        plot->setYRange(-60, 60);
        plot->addMarker(0, 1, 2, 3, kMarkerVisible | kMarkerSnapToZeroY);
        plot->addMarker(4, 5, 6, 7, kMarkerVisible | kMarkerSnapToZeroY);
        plot->setMarkerRadius(30);
        frame->addView(plot);
    }
    ~FerravelPlotTest() override { frame->forget(); }

    // Only the markers are drawn, into a fresh recording context, so no grid or label operations
    // mix into what the tests read.
    std::unique_ptr<RecordingDrawContext> draw()
    {
        auto context = std::make_unique<RecordingDrawContext>(CRect(0, 0, 121, 121));
        plot->drawMarkers(context.get());
        return context;
    }

    // The circles in drawing order; each must be a fill followed by an outline.
    std::vector<SourceCircle> circles()
    {
        const std::vector<DrawOp> ellipses = draw()->ops(DrawOp::Ellipse);
        EXPECT_EQ(ellipses.size() % 2, 0u);
        for (size_t i = 0; i + 1 < ellipses.size(); i += 2)
        {
            EXPECT_EQ(ellipses[i].style, kDrawFilled);
            EXPECT_EQ(ellipses[i + 1].style, kDrawStroked);
            EXPECT_EQ(ellipses[i].rect, ellipses[i + 1].rect);
        }
        // sourceCircles pairs each fill with its outline, giving one SourceCircle per source in
        // drawing order.
        return sourceCircles(ellipses);
    }

    CFrame* frame;
    CFerravelPlot* plot;
};
} // namespace

// Within 0..1 the radius follows 10 + 20 × size: 0.5 gives 20 and 0.1 gives 12. For 0.03 that
// gives 10.6, which is drawn as 10. Sizes outside 0..1 are held at the ends, and NaN counts as the
// smallest.
TEST_F(FerravelPlotTest, TheWidthSetsTheRadiusBetweenTenAndTheMarkerRadius)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct
    {
        float size;
        CCoord radius;
    } cases[] = {
        {1.f, 30},  {0.5f, 20},        {0.03f, 10}, {0.1f, 12},       {0.f, 10},
        // Hosts may store anything: the circle never outgrows the hit distance nor turns
        // inside out.
        {3.f, 30},  {-2.f, 10},        {NAN, 10},   {kInfinity, 30}, {-kInfinity, 10},
    };
    // Unit value 0.75 is 30 on the -60..60 axis, which in this 121-pixel plot puts the first
    // source's centre at y = 30.
    plot->setMarkerParameter(1, 0.75f);
    const CPoint centre = plot->getMarkerPoint(0);
    ASSERT_EQ(centre, CPoint(60, 30));
    for (const auto& c : cases)
    {
        plot->setMarkerParameter(3, c.size);
        const std::vector<SourceCircle> drawn = circles();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].circle, CRect(centre.x - c.radius, centre.y - c.radius,
                                       centre.x + c.radius, centre.y + c.radius))
            << "size " << c.size;
    }
}

// A switch counts as on only above one half: 0.5 is off and 0.51 is on. A source that is off is
// drawn in the background colour with an axis-coloured outline, whether it is selected or not.
// With no selection (-1), both active sources get the translucent fill.
TEST_F(FerravelPlotTest, TheSelectedSourceIsFullTheOtherTranslucentASwitchedOffOneAnOutline)
{
    const struct
    {
        float leftActive;
        float rightActive;
        int8_t selected;
        CColor leftFill, leftOutline, rightFill, rightOutline;
    } cases[] = {
        {1, 1, 1, kFillColor, kBackColor, kDataColor, kBackColor},
        {1, 1, 0, kDataColor, kBackColor, kFillColor, kBackColor},
        {0, 1, 0, kBackColor, kAxisColor, kFillColor, kBackColor},
        {1, 0.5f, 1, kFillColor, kBackColor, kBackColor, kAxisColor},
        {1, 0.51f, -1, kFillColor, kBackColor, kFillColor, kBackColor},
    };
    for (const auto& c : cases)
    {
        plot->setMarkerParameter(2, c.leftActive);
        plot->setMarkerParameter(6, c.rightActive);
        plot->setSelectedMarker(c.selected);
        const std::vector<SourceCircle> drawn = circles();
        ASSERT_EQ(drawn.size(), 2u) << "no shadows, no other circles";
        EXPECT_EQ(drawn[0].fill, c.leftFill) << c.leftActive << " " << int(c.selected);
        EXPECT_EQ(drawn[0].outline, c.leftOutline) << c.leftActive << " " << int(c.selected);
        EXPECT_EQ(drawn[1].fill, c.rightFill) << c.rightActive << " " << int(c.selected);
        EXPECT_EQ(drawn[1].outline, c.rightOutline) << c.rightActive << " " << int(c.selected);
    }
    EXPECT_TRUE(draw()->texts().empty()) << "the sources carry no numbers";
}

TEST_F(FerravelPlotTest, ANumberedSourceShowsItsNumberInTheOutlinesColour)
{
    // Two more sources are added with numbers, as the third and fourth. Parameter 14 switches the
    // fourth one off, so its number takes the axis colour, while the third one's number is black.
    // The first two sources carry no flag for numbers, so exactly two texts appear.
    plot->addMarker(8, 9, 10, 11, kMarkerVisible | kMarkerNumbered);
    plot->addMarker(12, 13, 14, 15, kMarkerVisible | kMarkerNumbered);
    plot->setMarkerParameter(14, 0.f);
    std::unique_ptr<RecordingDrawContext> drawn = draw();
    ASSERT_NE(drawn->findText("3"), nullptr);
    ASSERT_NE(drawn->findText("4"), nullptr);
    EXPECT_EQ(drawn->findText("3")->fontColor, CColor(0, 0, 0, 255));
    EXPECT_EQ(drawn->findText("4")->fontColor, kAxisColor);
    EXPECT_EQ(drawn->findText("3")->align, kCenterText);
    EXPECT_EQ(drawn->texts().size(), 2u);
}

TEST_F(FerravelPlotTest, HiddenSourcesAreNotDrawn)
{
    // A marker added with no visible flag adds no circle, so only the first two sources are drawn.
    plot->addMarker(8, 9, 10, 11, 0);
    EXPECT_EQ(circles().size(), 2u);
}

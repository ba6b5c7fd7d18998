// Tests of the XY tool's polar view: the patterns measured from the drawn curves, which
// curve is filled, and what the setters redraw.
#include "dunmaraview.h"
#include "polarcurves.h"
#include "viewdrawing.h"

#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265f;
// The 65 points are 64 steps of a full turn, with the last point back at the first direction.
constexpr int kPoints = CDunmaraView::kPointsPerCurve;

// A view large enough that one pixel of radius is 0.08 dB over a range of -30..+10 dB.
class PolarView : public ::testing::Test
{
protected:
    // 500 pixels for 40 dB gives 0.08 dB per pixel, and the centre lies half a pixel inside the
    // 1001-pixel square.
    static constexpr double kRadius = 500;
    static constexpr double kCentre = 500.5;
    static constexpr float kLowest = -30.f;
    static constexpr float kHighest = 10.f;

    PolarView() : view(new CDunmaraView(CRect(0, 0, 1001, 1001), 2, nullptr, -1, nullptr))
    {
        // pointOf below uses the same kLowest and kHighest, so the expected pixels follow the
        // view's own mapping.
        view->setYRange(kLowest, kHighest);
    }

    std::unique_ptr<RecordingDrawContext> draw()
    {
        return recordDrawing(view.get(), CRect(0, 0, 1001, 1001));
    }
    std::vector<DrawOp> curves() { return draw()->ops(DrawOp::Polygon); }
    // Returns the index of the filled curve among those drawn.
    int filled() { return filledCurve(curves()); }
    // Returns the pixel for a level in dB in direction phi, in radians clockwise from straight
    // ahead.
    static CPoint pointOf(float level, double phi)
    {
        return PolarGeometry{CPoint(kCentre, kCentre), kRadius, kLowest, kHighest}.pointOf(
            level, phi);
    }

    std::unique_ptr<CDunmaraView, Forget> view;
};

TEST_F(PolarView, EachMicrophoneIsAClosedCurveOf65PointsAndNoneIsFilledAtFirst)
{
    std::vector<DrawOp> drawn = curves();
    ASSERT_EQ(drawn.size(), 2u);
    for (const DrawOp& curve : drawn)
    {
        ASSERT_EQ(curve.points.size(), size_t(kPoints));
        // The last point looks straight ahead again, a turn later.
        EXPECT_NEAR(curve.points.front().x, curve.points.back().x, 1.);
        EXPECT_EQ(curve.points.front().y, curve.points.back().y);
        EXPECT_EQ(curve.style, kDrawStroked);
        EXPECT_EQ(curve.drawMode, kAntiAliasing);
        EXPECT_EQ(curve.lineWidth, 1);
    }
    // Both microphones start at the same angle, so their curves coincide.
    EXPECT_EQ(drawn[0].points, drawn[1].points) << "both start straight ahead";
}

// Point j of a curve looks j/64 of a turn clockwise from straight ahead. The capsules are
// cardioids aimed 45 degrees to either side; the fast sine and conversion give the levels.
TEST_F(PolarView, PatternsLieWhereTheCapsulesMixPointsThem)
{
    // The nulls lie below the range, so they are expected at the range's bottom, which is the
    // centre.
    const float floor = kLowest;
    const struct
    {
        const char* what;
        float angle;
        int point;
        float level;
    } cases[] = {
        {"left capsule alone, its axis", -kPi / 4, 56, -0.05f},
        {"left capsule alone, its null", -kPi / 4, 24, floor},
        {"left capsule alone, to the right", -kPi / 4, 16, -18.1f},
        {"right capsule alone, its axis", kPi / 4, 8, -0.05f},
        {"right capsule alone, its null", kPi / 4, 40, floor},
        {"sum, straight ahead", 0.f, 0, 2.39f},
        {"sum, straight behind", 0.f, 32, -14.54f},
        {"difference, ahead", -kPi / 2, 0, floor},
        {"difference, behind", -kPi / 2, 32, floor},
        {"difference, right", -kPi / 2, 16, -5.0f},
        {"difference, left", -kPi / 2, 48, -5.0f},
    };
    for (const auto& c : cases)
    {
        view->setMicAngle(c.angle, 0);
        const CPoint drawn = curves()[0].points[static_cast<size_t>(c.point)];
        // kPoints - 1 is 64, so point 16 looks a quarter turn, pi/2, clockwise.
        const CPoint expected = pointOf(c.level, 2 * kPi * c.point / (kPoints - 1));
        // A slack of 1.5 pixels is about 0.12 dB at this radius.
        EXPECT_NEAR(drawn.x, expected.x, 1.5) << c.what;
        EXPECT_NEAR(drawn.y, expected.y, 1.5) << c.what;
    }
}

TEST_F(PolarView, LevelsBeyondTheRangeLieOnTheRimOrAtTheCentre)
{
    // With a top of 0 dB, the sum's +2.39 dB straight ahead lies beyond the range and must sit on
    // the rim.
    view->setYRange(-24.f, 0.f);
    view->setMicAngle(0.f, 0);
    // Microphone 1 becomes the left cardioid, whose null at point 24 lies below -24 dB and so
    // falls at the centre.
    view->setMicAngle(-kPi / 4, 1);
    std::vector<DrawOp> drawn = curves();
    const auto radiusOf = [](const CPoint& p) {
        return std::hypot(p.x - kCentre, p.y - kCentre);
    };
    EXPECT_NEAR(radiusOf(drawn[0].points[0]), kRadius, 1.) << "+2.39 dB on the rim";
    EXPECT_EQ(drawn[0].points[0].y, 1) << "the top of the rim";
    EXPECT_NEAR(radiusOf(drawn[1].points[24]), 0, 1.) << "the null at the centre";
    // No point of either curve may lie more than a pixel beyond the rim.
    for (const DrawOp& curve : drawn)
        for (const CPoint& p : curve.points)
            EXPECT_LE(radiusOf(p), kRadius + 1);
}

TEST_F(PolarView, ANewAngleSelectsItsMicrophoneAndTheSameAngleChangesNothing)
{
    // A new angle fills its microphone's curve, here microphone 1's.
    view->setMicAngle(0.5f, 1);
    EXPECT_EQ(filled(), 1);
    view->setMicAngle(0.5f, 0);
    EXPECT_EQ(filled(), 0);
    view->setMicAngle(0.5f, 1);
    EXPECT_EQ(filled(), 0) << "an angle already held does not move the highlight";
    // After the draw in filled(), setting an angle the microphone already holds must ask for no
    // redraw.
    EXPECT_FALSE(view->isDirty());
    view->setMicAngle(0.25f, 1);
    EXPECT_TRUE(view->isDirty());
    EXPECT_EQ(filled(), 1);
}

TEST_F(PolarView, SelectingMovesTheFillingOnly)
{
    view->setMicAngle(-kPi / 4, 0);
    view->setMicAngle(kPi / 4, 1);
    const std::vector<DrawOp> before = curves();
    // Selecting restyles the curves only, and their points stay as they were drawn before.
    view->setSelectedMic(0);
    EXPECT_TRUE(view->isDirty());
    const std::vector<DrawOp> after = curves();
    EXPECT_EQ(after[0].style, kDrawFilledAndStroked);
    EXPECT_EQ(after[1].style, kDrawStroked);
    EXPECT_EQ(after[0].points, before[0].points);
    EXPECT_EQ(after[1].points, before[1].points);
    // Selecting the same microphone a second time asks for no redraw.
    view->setSelectedMic(0);
    EXPECT_FALSE(view->isDirty()) << "selected already";
}

TEST_F(PolarView, IndicesOutsideTheMicrophonesAreIgnored)
{
    view->setMicAngle(0.5f, 1);
    const std::vector<DrawOp> before = curves();
    // The indices tried are one past the last microphone, -1, and both int8_t extremes.
    for (int8_t index : {int8_t(2), int8_t(-1), int8_t(-128), int8_t(127)})
    {
        view->setMicAngle(1.f, index);
        view->setSelectedMic(index);
        EXPECT_FALSE(view->isDirty()) << int(index);
    }
    const std::vector<DrawOp> after = curves();
    EXPECT_EQ(after[0].points, before[0].points);
    EXPECT_EQ(after[1].points, before[1].points);
    // Microphone 1 stays filled from the new angle it was given above.
    EXPECT_EQ(filled(), 1);
}

TEST_F(PolarView, TheCapsulesLettersSitOutsideTheRimAboveLeftAndRight)
{
    std::unique_ptr<RecordingDrawContext> drawn = draw();
    // The rim at 45 degrees either side of straight ahead.
    const double rise = std::round(kRadius * std::sqrt(0.5));
    const struct
    {
        const char* letter;
        CRect rect;
        CHoriTxtAlign align;
    } cases[] = {
        {"L", CRect(kCentre - rise - 14, kCentre - rise - 8, kCentre - rise, kCentre - rise + 3),
         kLeftText},
        {"R", CRect(kCentre + rise, kCentre - rise - 8, kCentre + rise + 14, kCentre - rise + 3),
         kRightText},
    };
    for (const auto& c : cases)
    {
        const DrawOp* letter = drawn->findText(c.letter);
        ASSERT_NE(letter, nullptr) << c.letter;
        // The one pixel of slack covers the centre's half pixel.
        EXPECT_NEAR(letter->rect.left, c.rect.left, 1) << c.letter;
        EXPECT_NEAR(letter->rect.top, c.rect.top, 1) << c.letter;
        EXPECT_EQ(letter->rect.getWidth(), 14) << c.letter;
        EXPECT_EQ(letter->rect.getHeight(), 11) << c.letter;
        EXPECT_EQ(letter->align, c.align) << c.letter;
        EXPECT_EQ(letter->font.size, 12) << c.letter;
    }
}
} // namespace

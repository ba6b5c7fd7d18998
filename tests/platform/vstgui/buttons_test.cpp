// Tests of COnOffButton and CKickButton: what they report, when, and which picture shows.
#include "framemouse.h"
#include "recordinglistener.h"

#include "vstgui/bitmap.h"
#include "vstgui/buttons.h"
#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

namespace
{
class ButtonTest : public ::testing::Test
{
protected:
    // Each test gets a 100 by 100 frame with no window or editor, and the strip.png bitmap that
    // its buttons share.
    ButtonTest()
        : frame(new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr)),
          strip(new CBitmap(CResourceDescription("strip.png")))
    {
    }
    ~ButtonTest() override
    {
        // Both are reference-counted, so the fixture gives back its references with forget rather
        // than delete.
        strip->forget();
        frame->forget();
    }

    template <class Button> Button* add(Button* button)
    {
        frame->addView(button);
        return button;
    }
    // Draws the view into a recording context and returns the strip offset of its single bitmap
    // draw. If no bitmap was drawn, the expectation fails and the result is (-1, -1).
    CPoint drawnOffset(CView* view)
    {
        RecordingDrawContext context(frame->getViewSize());
        view->draw(&context);
        std::vector<DrawOp> bitmaps = context.ops(DrawOp::Bitmap);
        EXPECT_EQ(bitmaps.size(), 1u);
        return bitmaps.empty() ? CPoint(-1, -1) : bitmaps[0].bitmapOffset;
    }

    RecordingListener listener;
    CFrame* frame;
    CBitmap* strip;
};
} // namespace

TEST_F(ButtonTest, KickButtonReportsOneThenZeroWhenReleasedOverIt)
{
    // A kick button with tag 2 covering 10 to 20 on both axes. The press sets the value to 1 but
    // only begins the edit; the release over the button reports 1, then 0, and ends the edit.
    CKickButton* button = add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    pressAt(frame, 15, 15);
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_EQ(listener.sequence(), "begin") << "the press itself reports nothing";
    releaseAt(frame, 15, 15);
    EXPECT_EQ(listener.sequence(), "begin value value end");
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f}));
    EXPECT_EQ(button->getValue(), 0.f);
}

TEST_F(ButtonTest, KickButtonReleasedOutsideReportsOnlyZero)
{
    CKickButton* button = add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    pressAt(frame, 15, 15);
    // Moving outside drops the value to 0, so the release reports only that 0.
    moveTo(frame, 40, 40);
    EXPECT_EQ(button->getValue(), 0.f);
    releaseAt(frame, 40, 40);
    EXPECT_EQ(listener.values(), (std::vector<float>{0.f}));
}

TEST_F(ButtonTest, KickButtonCountsItsEdgesAsInsideAndMovingBackPressesAgain)
{
    CKickButton* button = add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    pressAt(frame, 15, 15);
    moveTo(frame, 40, 40);
    // (20, 20) lies on the right and bottom edges, which count as inside, so the value returns to
    // 1 and the release reports 1, then 0.
    moveTo(frame, 20, 20);
    EXPECT_EQ(button->getValue(), 1.f);
    releaseAt(frame, 20, 20);
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f}));
}

// The release went elsewhere (another client took the pointer, the host hid the window): the
// next move, without the button, ends the press as one released outside, which triggers
// nothing; a press with no move between ends the one before it.
TEST_F(ButtonTest, KickButtonWhoseReleaseNeverComesEndsAsReleasedOutside)
{
    CKickButton* button = add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    pressAt(frame, 15, 15);
    // After this buttonless move the value is 0. The release at the same point then completes
    // begin, value, end with the single value 0.
    moveTo(frame, 16, 16, 0);
    EXPECT_EQ(button->getValue(), 0.f);
    releaseAt(frame, 16, 16);
    EXPECT_EQ(listener.sequence(), "begin value end");
    EXPECT_EQ(listener.values(), (std::vector<float>{0.f}));

    listener.events.clear();
    pressAt(frame, 15, 15);
    // The second press first ends the first as released outside (value 0, end) and then begins its
    // own edit, so the release reports 1, then 0.
    pressAt(frame, 15, 15);
    releaseAt(frame, 15, 15);
    EXPECT_EQ(listener.sequence(), "begin value end begin value value end");
    EXPECT_EQ(listener.values(), (std::vector<float>{0.f, 1.f, 0.f}));
}

TEST_F(ButtonTest, KickButtonIgnoresTheRightButton)
{
    add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    // A right-button press is offered to the listener as a modifier and comes back not handled,
    // with no edit begun.
    EXPECT_EQ(pressAt(frame, 15, 15, kRButton), kMouseEventNotHandled);
    EXPECT_EQ(listener.sequence(), "modifier") << "offered to the listener, then declined";
}

TEST_F(ButtonTest, KickButtonShowsTheLowerPictureWhilePressed)
{
    CKickButton* button = add(new CKickButton(CRect(10, 10, 20, 20), &listener, 2, strip));
    // Unpressed, the strip's top picture is drawn at offset 0. Pressed, the picture 10 lower is
    // drawn, 10 being the button's height.
    EXPECT_EQ(drawnOffset(button), CPoint(0, 0));
    pressAt(frame, 15, 15);
    EXPECT_EQ(drawnOffset(button), CPoint(0, 10));
    // This button's picture height is 12 and its offset is (0, 1), so at value 1 the drawn offset
    // is 12 + 1 = 13.
    CKickButton* tall = add(new CKickButton(CRect(30, 30, 40, 40), &listener, 3, 12, strip,
                                            CPoint(0, 1)));
    tall->setValue(1);
    EXPECT_EQ(drawnOffset(tall), CPoint(0, 13));
}

TEST_F(ButtonTest, OnOffButtonTogglesOnLeftClicksAndReportsEach)
{
    COnOffButton* button = add(new COnOffButton(CRect(10, 10, 20, 20), &listener, 4, strip));
    // A left click is handled at once and asks for no move or release events. Each of the three
    // clicks flips the value (1, 0, 1) and reports begin, value, end.
    EXPECT_EQ(pressAt(frame, 15, 15), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    pressAt(frame, 15, 15);
    pressAt(frame, 15, 15);
    // The right button is declined after the listener sees it as a modifier, and the value stays
    // 1.
    EXPECT_EQ(pressAt(frame, 15, 15, kRButton), kMouseEventNotHandled);
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f, 1.f}));
    EXPECT_EQ(listener.sequence(), "begin value end begin value end begin value end modifier");
    EXPECT_EQ(button->getValue(), 1.f);
}

TEST_F(ButtonTest, OnOffButtonShowsItsLowerHalfOnlyAtMax)
{
    COnOffButton* button = add(new COnOffButton(CRect(10, 10, 20, 20), &listener, 4, strip));
    EXPECT_EQ(drawnOffset(button), CPoint(0, 0));
    // 0.7 is below the maximum, so the top picture still shows. Only 1 moves the offset down by
    // the button's height of 10.
    button->setValue(0.7f);
    EXPECT_EQ(drawnOffset(button), CPoint(0, 0));
    button->setValue(1.f);
    EXPECT_EQ(drawnOffset(button), CPoint(0, 10));
}

// Tests of CMyOnOffButton: toggling on left clicks, ignored buttons and wheel, its pictures.
#include "myonoffbutton.h"

#include "controlframe.h"
#include "recordinglistener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class SwitchTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order: the button needs listener and strip, and the frame
    // needs the button. The 40 px tall strip yields two pictures, the second at offset 20.
    SwitchTest()
        : strip(new CBitmap(40, 40)),
          button(new CMyOnOffButton(CRect(100, 50, 140, 70), &listener, 3, strip, CRect(),
                                    CPoint(0, 0))),
          frame(button)
    {
    }
    ~SwitchTest() override { strip->forget(); }

    // The strip offset of the picture drawn now.
    CCoord shownOffset()
    {
        auto context = frame.paint();
        const std::vector<DrawOp> bitmaps = context->ops(DrawOp::Bitmap);
        return bitmaps.empty() ? -1 : bitmaps[0].bitmapOffset.y;
    }

    RecordingListener listener;
    CBitmap* strip;
    CMyOnOffButton* button;
    ControlFrame frame;
};
} // namespace

TEST_F(SwitchTest, StartsOffWithTwoPictures)
{
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_EQ(button->getNumSubPixmaps(), 2);
}

// Three left clicks give values 1, 0 and 1, each in its own begin, value, end group.
TEST_F(SwitchTest, LeftClicksToggleAndReportEachChange)
{
    for (int i = 0; i < 3; i++)
        frame.click(120, 60);
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f, 0.f, 1.f}));
    EXPECT_EQ(listener.sequence(), "begin value end begin value end begin value end");
    EXPECT_EQ(button->getValue(), 1.f);
}

TEST_F(SwitchTest, EachToggleShowsItsPicture)
{
    frame.click(120, 60);
    EXPECT_EQ(shownOffset(), 20) << "the lower picture when on";
    frame.click(120, 60);
    EXPECT_EQ(shownOffset(), 0);
}

// A right press is reported as handled but does not toggle. The left press toggles once, and the
// drags that follow change nothing. The wheel is consumed (true) without effect.
TEST_F(SwitchTest, RightClicksDragsAndWheelChangeNothing)
{
    EXPECT_EQ(frame.press(120, 60, kRButton), kMouseEventHandled);
    frame.release(120, 60, kRButton);
    frame.press(120, 60);
    frame.move(120, 0);
    frame.move(300, 60);
    frame.release(300, 60);
    EXPECT_TRUE(frame.wheel(120, 60, 3));
    EXPECT_EQ(button->getValue(), 1.f) << "one toggle from the left press, none from the drag";
    EXPECT_EQ(listener.values(), (std::vector<float>{1.f}));
}

// setDefaultValue(1) has no effect on clicks: a Control-click still toggles, 0 to 1, then 1 to 0.
TEST_F(SwitchTest, ControlClickTogglesInsteadOfRestoringTheDefault)
{
    button->setDefaultValue(1.f);
    frame.click(120, 60, kLButton | kControl);
    EXPECT_EQ(button->getValue(), 1.f);
    frame.click(120, 60, kLButton | kControl);
    EXPECT_EQ(button->getValue(), 0.f);
}

// Without a listener the click still toggles and repaints.
TEST_F(SwitchTest, WithoutListenerItStillToggles)
{
    button->setListener(nullptr);
    frame.click(120, 60);
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_TRUE(frame.repaints());
}

// Up adds the same 0.05 step as the knob. At 0.05 the first picture is still shown.
TEST_F(SwitchTest, ArrowKeysStepItLikeTheKnob)
{
    EXPECT_EQ(frame.key(VKEY_UP), 1);
    EXPECT_FLOAT_EQ(button->getValue(), 0.05f);
    EXPECT_EQ(shownOffset(), 0) << "a step short of 1 still shows the first picture";
}

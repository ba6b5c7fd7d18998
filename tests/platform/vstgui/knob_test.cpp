// Tests of CKnob's linear drag and CAnimKnob's film-strip frames.
#include "framemouse.h"
#include "recordinglistener.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/bitmap.h"
#include "vstgui/frame.h"
#include "vstgui/knob.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

namespace
{
class KnobTest : public ::testing::Test
{
protected:
    KnobTest() : frame(new CFrame(CRect(0, 0, 400, 400), nullptr, nullptr))
    {
        knob = new CKnob(CRect(100, 100, 180, 180), &listener, 5, nullptr);
        frame->addView(knob);
    }
    ~KnobTest() override { frame->forget(); }


    RecordingListener listener;
    CFrame* frame;
    CKnob* knob;
};
} // namespace

TEST_F(KnobTest, TwoHundredPixelsUpOrRightSpanTheRange)
{
    pressAt(frame, 140, 140);
    moveTo(frame, 140, 90);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    moveTo(frame, 190, 90);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    moveTo(frame, 190, 400);
    EXPECT_EQ(knob->getValue(), 0.f) << "limited to the range";
    releaseAt(frame, 190, 400);
    EXPECT_EQ(listener.events.front().what, "begin");
    EXPECT_EQ(listener.events.back().what, "end");
    EXPECT_EQ(listener.values(), (std::vector<float>{0.25f, 0.5f, 0.f}));
}

TEST_F(KnobTest, ZoomModifierSlowsTheDragAndSwitchingItMidwayKeepsTheValue)
{
    pressAt(frame, 140, 140, kLButton | kShift);
    moveTo(frame, 140, 110, kLButton | kShift);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
    moveTo(frame, 140, 100, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f) << "the drag restarts from here at normal speed";
    moveTo(frame, 140, 80, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f);
}

TEST_F(KnobTest, ControlClickSetsTheDefaultWithoutADrag)
{
    knob->setDefaultValue(0.25f);
    pressAt(frame, 140, 140, kLButton | kControl);
    moveTo(frame, 140, 40, kLButton | kControl);
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(listener.sequence(), "modifier begin begin value end end");
}

TEST_F(KnobTest, OnlyTheLeftButtonDragsAndAStillPointerReportsNothing)
{
    pressAt(frame, 140, 140, kRButton);
    EXPECT_EQ(listener.sequence(), "modifier");
    pressAt(frame, 140, 140);
    moveTo(frame, 140, 140);
    EXPECT_EQ(listener.values().size(), 0u);
    EXPECT_TRUE(knob->wantsFocus());
}

TEST(AnimKnob, ShowsTheFrameOfItsValueAndCountsFramesFromTheStrip)
{
    CBitmap strip(10, 650);
    CAnimKnob knob(CRect(0, 0, 10, 10), nullptr, 0, &strip);
    EXPECT_EQ(knob.getNumSubPixmaps(), 65);
    EXPECT_EQ(knob.getHeightOfOneImage(), 10);
    struct Case
    {
        float value;
        CCoord offset;
    };
    const Case cases[] = {{0.f, 0}, {0.5f, 320}, {1.f, 640}, {0.0157f, 10}, {0.0155f, 0}};
    for (const Case& c : cases)
    {
        knob.setValue(c.value);
        RecordingDrawContext context(CRect(0, 0, 100, 100));
        knob.draw(&context);
        ASSERT_EQ(context.ops().size(), 1u);
        EXPECT_EQ(context.ops()[0].bitmapOffset, CPoint(0, c.offset)) << c.value;
    }
    CAnimKnob counted(CRect(0, 0, 10, 10), nullptr, 0, 3, 13, &strip);
    EXPECT_EQ(counted.getNumSubPixmaps(), 50) << "the strip decides the count";
    CAnimKnob bare(CRect(0, 0, 10, 10), nullptr, 0, nullptr);
    EXPECT_EQ(bare.getNumSubPixmaps(), 0);
}

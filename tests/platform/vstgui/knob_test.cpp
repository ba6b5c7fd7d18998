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
    // An 80x80 knob with tag 5 and no bitmap sits at 100,100 in a 400x400 frame. Forgetting the
    // frame also releases the knob.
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
    // A 200-pixel drag spans the whole range. Moving 50 up gives 0.25, and 50 more to the right
    // gives 0.5.
    pressAt(frame, 140, 140);
    moveTo(frame, 140, 90);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    moveTo(frame, 190, 90);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.5f);
    // From the start point this is 260 down and 50 right: (50 - 260) / 200 = -1.05 below the
    // start, which is limited to 0.
    moveTo(frame, 190, 400);
    EXPECT_EQ(knob->getValue(), 0.f) << "limited to the range";
    releaseAt(frame, 190, 400);
    EXPECT_EQ(listener.events.front().what, "begin");
    EXPECT_EQ(listener.events.back().what, "end");
    EXPECT_EQ(listener.values(), (std::vector<float>{0.25f, 0.5f, 0.f}));
}

TEST_F(KnobTest, ZoomModifierSlowsTheDragAndSwitchingItMidwayKeepsTheValue)
{
    // With Shift, 30 pixels up give only 0.1, which is 300 pixels per range.
    pressAt(frame, 140, 140, kLButton | kShift);
    moveTo(frame, 140, 110, kLButton | kShift);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f);
    // Releasing Shift restarts the drag from 100 at the value 0.1. 20 pixels further up at 200 per
    // range then add 0.1, giving 0.2.
    moveTo(frame, 140, 100, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.1f) << "the drag restarts from here at normal speed";
    moveTo(frame, 140, 80, kLButton);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.2f);
}

TEST_F(KnobTest, ControlClickSetsTheDefaultWithoutADrag)
{
    knob->setDefaultValue(0.25f);
    // A Control click sets the default of 0.25, and the move that follows does not drag. The
    // listener sees the modifier offer and then one edit.
    pressAt(frame, 140, 140, kLButton | kControl);
    moveTo(frame, 140, 40, kLButton | kControl);
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(listener.sequence(), "modifier begin value end") << "one edit, not one in another";
}

// A host holds a parameter against its automation from an edit's begin to its end: each
// gesture is one edit, also when its release goes elsewhere (another client takes the
// pointer, the host hides the window) and the next event is a move without the button.
TEST_F(KnobTest, EachGestureIsOneEdit)
{
    knob->setDefaultValue(0.25f);
    const struct
    {
        const char* what;
        float start;
        void (*gesture)(CFrame*);
        const char* edits;
    } cases[] = {
        {"a drag", 0.5f,
         [](CFrame* f) {
             pressAt(f, 140, 140);
             moveTo(f, 140, 120);
             releaseAt(f, 140, 120);
         },
         "begin value end"},
        {"a drag whose release the frame never sees", 0.5f,
         [](CFrame* f) {
             pressAt(f, 140, 140);
             moveTo(f, 140, 120);
             moveTo(f, 140, 110, 0);
             moveTo(f, 140, 100, 0);
             releaseAt(f, 140, 100);
         },
         "begin value end"},
        {"a press after a release that never came, with no move between", 0.5f,
         [](CFrame* f) {
             pressAt(f, 140, 140);
             moveTo(f, 140, 120);
             pressAt(f, 140, 120);
             moveTo(f, 140, 110);
             releaseAt(f, 140, 110);
         },
         "begin value end begin value end"},
        {"a Control-click away from the default", 0.5f,
         [](CFrame* f) { pressAt(f, 140, 140, kLButton | kControl); },
         "modifier begin value end"},
        {"a Control-click at the default, which changes nothing", 0.25f,
         [](CFrame* f) { pressAt(f, 140, 140, kLButton | kControl); }, "modifier"},
    };
    for (const auto& c : cases)
    {
        // Each case starts from its own value, a clean knob and an empty log, so the cases do not
        // affect one another.
        knob->setValue(c.start);
        knob->setDirty(false);
        listener.events.clear();
        c.gesture(frame);
        EXPECT_EQ(listener.sequence(), c.edits) << c.what;
    }
}

TEST_F(KnobTest, OnlyTheLeftButtonDragsAndAStillPointerReportsNothing)
{
    // The right press is only offered as a modifier click and starts no drag. A move that does not
    // change the position reports no value.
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
    // A 10x650 strip for a knob 10 high gives 650 / 10 = 65 frames.
    EXPECT_EQ(knob.getNumSubPixmaps(), 65);
    EXPECT_EQ(knob.getHeightOfOneImage(), 10);
    struct Case
    {
        float value;
        CCoord offset;
    };
    // The frame is the value times 64, truncated, and the offset is the frame times 10. So 0.5
    // gives 32, which is 320. 0.0157 gives 1.0048, which is frame 1 at offset 10. 0.0155 gives
    // 0.992, which is frame 0.
    const Case cases[] = {{0.f, 0}, {0.5f, 320}, {1.f, 640}, {0.0157f, 10}, {0.0155f, 0}};
    for (const Case& c : cases)
    {
        knob.setValue(c.value);
        RecordingDrawContext context(CRect(0, 0, 100, 100));
        knob.draw(&context);
        ASSERT_EQ(context.ops().size(), 1u);
        EXPECT_EQ(context.ops()[0].bitmapOffset, CPoint(0, c.offset)) << c.value;
    }
    // The 3 passed is not used: the count comes out as 650 / 13 = 50. A knob without a bitmap has
    // no frames.
    CAnimKnob counted(CRect(0, 0, 10, 10), nullptr, 0, 3, 13, &strip);
    EXPECT_EQ(counted.getNumSubPixmaps(), 50) << "the strip decides the count";
    CAnimKnob bare(CRect(0, 0, 10, 10), nullptr, 0, nullptr);
    EXPECT_EQ(bare.getNumSubPixmaps(), 0);
}

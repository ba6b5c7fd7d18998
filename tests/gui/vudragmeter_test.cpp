// Tests of CVUDragMeter: the drag value and the scale it shifts, dragging, the wheel, the
// Control-click default and what each reports.
#include "controlframe.h"
#include "recordinglistener.h"

#include "vudragmeter.h"

#include <gtest/gtest.h>

namespace
{
// Makes the protected level, peak and scale bounds readable. The rectangle 352,42 to 391,177 is
// 135 pixels high, and that height sets the drag rate tested below; -20 and 20 give the scale, and
// the listener gets tag 1.
class TestDragMeter : public CVUDragMeter
{
public:
    TestDragMeter(CControlListener* listener)
        : CVUDragMeter(CRect(352, 42, 391, 177), -20, 20, listener, 1, nullptr, 1)
    {
    }
    using CVUDragMeter::level;
    using CVUDragMeter::peak;
    using CVUDragMeter::yMax;
    using CVUDragMeter::yMin;
};

// The compressor's gain meter: 135 pixels high, scale -20..20, peak hold on.
class DragMeterTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so listener exists before the meter stores
    // its address, and window is built only after meter holds the new control.
    DragMeterTest() : meter(new TestDragMeter(&listener)), window(meter)
    {
        // With peak hold on, a plain click resets the peak; the Control-click test below depends
        // on this.
        meter->setPeakHold(true);
    }

    RecordingListener listener;
    TestDragMeter* meter;
    ControlFrame window;
};
} // namespace

// A meter on the stack and in no frame, so only the state set by its constructor is checked; -160
// is the peak it starts with.
TEST(DragMeter, StartsAtDragValueZeroOnTheGivenScale)
{
    RecordingListener listener;
    TestDragMeter meter(&listener);
    EXPECT_EQ(meter.getValue(), 0.f);
    EXPECT_EQ(meter.getValueNormalized(), 0.f);
    EXPECT_EQ(meter.yMin, -20.f);
    EXPECT_EQ(meter.yMax, 20.f);
    EXPECT_EQ(meter.level, 0.f);
    EXPECT_EQ(meter.peak, -160.f);
    EXPECT_FALSE(meter.getMouseEnabled());
    EXPECT_EQ(meter.getTag(), 1);
    EXPECT_EQ(meter.getListener(), &listener);
}

TEST_F(DragMeterTest, DragValueShiftsTheScale)
{
    // Worked numbers: the scale is shifted by drag value times 40, so 0.5 moves -20..20 to 0..40
    // and 1 moves it to 20..60.
    meter->setScaleShift(40);
    EXPECT_EQ(meter->yMin, -20.f) << "at drag value 0 the shift changes nothing";
    EXPECT_TRUE(meter->isDirty()) << "but redraws";
    meter->setDragValue(0.5f);
    EXPECT_EQ(meter->yMin, 0.f);
    EXPECT_EQ(meter->yMax, 40.f);
    meter->setDragValue(1);
    EXPECT_EQ(meter->yMin, 20.f);
    EXPECT_EQ(meter->yMax, 60.f);
    EXPECT_EQ(meter->getValue(), 1.f);
    // After a paint, setting the drag value it already holds must not mark the view again.
    window.paint();
    meter->setDragValue(1);
    EXPECT_FALSE(window.repaints()) << "an echoed value it already holds";
    EXPECT_TRUE(listener.events.empty()) << "the owner's values are not reported";
}

TEST_F(DragMeterTest, ControlClickSetsTheDefaultAndPlainClickOnlyResetsThePeak)
{
    // Sets level and peak to 6, so the plain click below has a peak to reset.
    meter->setValue(6);
    window.press(370, 100);
    window.release(370, 100);
    EXPECT_EQ(meter->peak, -160.f);
    EXPECT_TRUE(listener.values().empty());
    // Control-click sets the drag value to its default, 0.5, and reports it as one edit; the third
    // event holds the value.
    window.press(370, 100, kLButton | kControl);
    EXPECT_EQ(meter->getValue(), 0.5f);
    window.release(370, 100, kLButton | kControl);
    ASSERT_EQ(listener.sequence(), "modifier begin value end");
    EXPECT_EQ(listener.events[2].tag, 1);
    EXPECT_EQ(listener.events[2].value, 0.5f);
}

TEST_F(DragMeterTest, DraggingDownOverTheHeightRaisesTheValueByOne)
{
    // A 10 pixel move down on the 135 pixel meter adds 10/135; with Shift the same move adds a
    // tenth of that, 10/1350.
    window.press(370, 100);
    window.move(370, 110);
    EXPECT_FLOAT_EQ(meter->getValue(), 10.f / 135.f);
    window.move(370, 120, kLButton | kShift);
    EXPECT_FLOAT_EQ(meter->getValue(), 10.f / 135.f + 10.f / 1350.f);
    // Far moves clamp at 1 and at 0, yet the test expects every move to be reported: 110, 120,
    // 500, 510, -500 and -510 make six values.
    window.move(370, 500);
    EXPECT_EQ(meter->getValue(), 1.f);
    window.move(370, 510);
    EXPECT_EQ(meter->getValue(), 1.f);
    window.move(370, -500);
    window.move(370, -510);
    EXPECT_EQ(meter->getValue(), 0.f);
    EXPECT_EQ(listener.values().size(), 6u) << "every move is reported, also at a limit";
}

// A host records a drag in its touch mode only as one edit from the press to the release; a
// wheel step and a click of their own are edits of their own too.
TEST_F(DragMeterTest, EachGestureIsOneEditOfTheMetersTag)
{
    // Each row is a gesture and the events the listener must get for it, written as their names
    // joined by spaces.
    const struct
    {
        const char* what;
        void (*gesture)(ControlFrame&);
        const char* edits;
    } cases[] = {
        {"a drag down and back",
         [](ControlFrame& w) {
             w.press(370, 100);
             w.move(370, 110);
             w.move(370, 120, kLButton | kShift);
             w.move(370, 90);
             w.release(370, 90);
         },
         "begin value value value end"},
        {"a press released without moving, which only clears the peak",
         [](ControlFrame& w) {
             w.press(370, 100);
             w.release(370, 100);
         },
         ""},
        {"a Control-click, then a drag from it",
         [](ControlFrame& w) {
             w.press(370, 100, kLButton | kControl);
             w.move(370, 110, kLButton | kControl);
             w.release(370, 110, kLButton | kControl);
         },
         "modifier begin value value end"},
        // The X server gives the pointer to another client's grab (a menu, the window
        // manager): the release goes there, and the next move comes with no button held.
        {"a drag whose release the frame never sees",
         [](ControlFrame& w) {
             w.press(370, 100);
             w.move(370, 110);
             // A move with no button held ends the open edit, so the listener still sees begin and
             // end in pairs.
             w.move(370, 120, 0);
         },
         "begin value end"},
        {"a Control-click with the right button",
         [](ControlFrame& w) { w.click(370, 100, kRButton | kControl); },
         "modifier begin value end"},
        {"two wheel steps", [](ControlFrame& w) {
             w.wheel(370, 100, 1);
             w.wheel(370, 100, 1);
         },
         "begin value end begin value end"},
        {"a drag with the right button",
         [](ControlFrame& w) {
             w.press(370, 100, kRButton);
             w.move(370, 130, kRButton);
             // A right-button drag yields only the modifier event and no edit, matching
             // RightButtonDragChangesNothing below.
             w.release(370, 130, kRButton);
         },
         "modifier"},
    };
    // One window serves every case, so the meter's value carries from one case to the next; only
    // the recorded events are cleared for each case.
    for (const auto& c : cases)
    {
        listener.events.clear();
        c.gesture(window);
        EXPECT_EQ(listener.sequence(), c.edits) << c.what;
        for (const RecordingListener::Event& event : listener.events)
            EXPECT_EQ(event.tag, 1) << c.what;
    }
}

TEST_F(DragMeterTest, RightButtonDragChangesNothing)
{
    window.press(370, 100, kRButton);
    window.move(370, 130, kRButton);
    EXPECT_EQ(meter->getValue(), 0.f);
    EXPECT_TRUE(listener.values().empty());
}

TEST_F(DragMeterTest, WheelStepsByTheIncrementAndReportsAtTheLimit)
{
    // A step down at 0 stays at 0 but still counts as a report: three wheel steps give three
    // values, with a plain step of 0.05 and a Shift step of 0.005.
    window.wheel(370, 100, -1);
    EXPECT_EQ(meter->getValue(), 0.f);
    window.wheel(370, 100, 1);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.05f);
    window.wheel(370, 100, 1, kShift);
    EXPECT_FLOAT_EQ(meter->getValue(), 0.055f);
    EXPECT_EQ(listener.values().size(), 3u);
}

TEST_F(DragMeterTest, SetLevelBypassesTheLimitsAndThePeak)
{
    // setLevel stores 200 as given and leaves the peak alone; setValue(200) clamps to 160 and
    // raises the peak to it.
    meter->setLevel(200);
    EXPECT_EQ(meter->level, 200.f);
    EXPECT_EQ(meter->peak, -160.f);
    meter->setValue(200);
    EXPECT_EQ(meter->level, 160.f);
    EXPECT_EQ(meter->peak, 160.f);
}

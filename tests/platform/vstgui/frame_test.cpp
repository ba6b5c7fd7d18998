// Tests of CFrame: ownership, drawing order and clips, dirty handling, event dispatch.
#include "framemouse.h"
#include "recordinglistener.h"

#include "vstgui/control.h"
#include "vstgui/frame.h"
#include "vstgui/platformwindow.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A view that fills itself and logs the events it receives.
class ProbeView : public CView
{
public:
    // Writes "<name> <event>" into the shared log for each event it receives and for its own
    // deletion, so tests can check the order of dispatch and of release. downResult and moveResult
    // let a test choose what a press and a move answer.
    ProbeView(const char* name, const CRect& size, std::vector<std::string>& log)
        : CView(size), name(name), log(log)
    {
    }
    ~ProbeView() override { log.push_back(name + " deleted"); }

    void draw(CDrawContext* context) override
    {
        // Filling the whole rectangle leaves a recorded operation naming this view each time it is
        // drawn. Tests count these operations.
        context->drawRect(size, kDrawFilled);
        CView::draw(context);
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        return note("down", downResult);
    }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
    {
        return note("up", kMouseEventHandled);
    }
    CMouseEventResult onMouseMoved(CPoint&, const CButtonState& buttons) override
    {
        // Stores the buttons and the modifiers as one number, so a test can see what a hover move
        // carried.
        lastMoveButtons = buttons.getButtonState() | buttons.getModifierState();
        return note("moved", moveResult);
    }
    CMouseEventResult onMouseEntered(CPoint&, const CButtonState&) override
    {
        return note("entered", kMouseEventHandled);
    }
    CMouseEventResult onMouseExited(CPoint&, const CButtonState&) override
    {
        return note("exited", kMouseEventHandled);
    }
    bool onWheel(const CPoint&, const float& distance, const CButtonState&) override
    {
        // The wheel distance is logged truncated to an int, for example "wheel -2".
        note("wheel " + std::to_string(static_cast<int>(distance)), kMouseEventHandled);
        return true;
    }
    int32_t onKeyDown(VstKeyCode& key) override
    {
        note("key " + std::to_string(key.virt), kMouseEventHandled);
        return 1;
    }

    CMouseEventResult downResult = kMouseEventHandled;
    CMouseEventResult moveResult = kMouseEventHandled;
    int32_t lastMoveButtons = 0;

private:
    CMouseEventResult note(const std::string& what, CMouseEventResult result)
    {
        log.push_back(name + " " + what);
        return result;
    }

    std::string name;
    std::vector<std::string>& log;
};

// Each test gets a 200x100 frame with no platform and no editor. The destructor forgets the frame
// only if the test has not already released it and set it to null.
class FrameTest : public ::testing::Test
{
protected:
    FrameTest() : frame(new CFrame(CRect(0, 0, 200, 100), nullptr, nullptr)) {}
    ~FrameTest() override
    {
        if (frame)
            frame->forget();
    }

    ProbeView* add(const char* name, const CRect& size)
    {
        // The frame takes the view, and the view logs into this fixture's log.
        ProbeView* view = new ProbeView(name, size, log);
        frame->addView(view);
        return view;
    }
    // Yields null if the frame's platform window is not a HeadlessWindow.
    HeadlessWindow* window() { return dynamic_cast<HeadlessWindow*>(frame->getPlatformWindow()); }
    RecordingDrawContext paint()
    {
        // Paints everything pending into a fresh recording context the size of the frame and
        // returns that context. Painting empties the pending region, so the next paint records
        // only what was invalidated in between.
        RecordingDrawContext context(frame->getViewSize());
        frame->paintPending(&context);
        return context;
    }

    std::vector<std::string> log;
    CFrame* frame;
};
} // namespace

TEST_F(FrameTest, WithoutAPlatformEveryFrameGetsAVisibleHeadlessWindow)
{
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 200, 100));
    // The frame is asked for 50,60..250,160 but reports 0,0..200,100: it keeps the width and
    // height and moves to the origin.
    CFrame* moved = new CFrame(CRect(50, 60, 250, 160), nullptr, nullptr);
    EXPECT_EQ(moved->getViewSize(), CRect(0, 0, 200, 100)) << "a frame sits at the origin";
    moved->forget();
}

TEST_F(FrameTest, ReleasingTheFrameReleasesEveryView)
{
    ProbeView* a = add("a", CRect(0, 0, 10, 10));
    add("b", CRect(0, 0, 10, 10));
    EXPECT_EQ(frame->getNbViews(), 2);
    EXPECT_EQ(frame->getView(0), a);
    EXPECT_EQ(a->getFrame(), frame);
    EXPECT_EQ(a->getParentView(), frame);
    frame->forget();
    // Nulling the pointer stops the fixture's destructor from forgetting the frame a second time.
    frame = nullptr;
    // The views are deleted in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"a deleted", "b deleted"}));
}

TEST_F(FrameTest, RemoveViewWithoutForgetHandsTheViewBack)
{
    ProbeView* a = add("a", CRect(0, 0, 10, 10));
    paint();
    // Passing false leaves the view alive. The test therefore forgets the view itself at the end,
    // and a second removal fails because the frame no longer holds it.
    EXPECT_TRUE(frame->removeView(a, false));
    EXPECT_EQ(a->getFrame(), nullptr);
    EXPECT_EQ(frame->getNbViews(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(paint().ops().size(), 0u) << "the place it left is repainted (nothing is there)";
    EXPECT_FALSE(frame->removeView(a));
    a->forget();
}

TEST_F(FrameTest, AddingAViewQueuesItsRectangle)
{
    add("a", CRect(10, 10, 20, 20));
    add("b", CRect(50, 40, 60, 90));
    ASSERT_TRUE(window()->hasPendingRegion());
    // The pending region is the union of both rectangles. 10,10..20,20 joined with 50,40..60,90
    // gives 10,10..60,90, and taking the region clears it.
    EXPECT_EQ(window()->takePendingRegion(), CRect(10, 10, 60, 90));
    EXPECT_FALSE(window()->hasPendingRegion());
}

TEST_F(FrameTest, DrawsOverlappingVisibleViewsInOrderClippedToViewAndRegion)
{
    ProbeView* back = add("back", CRect(0, 0, 200, 100));
    ProbeView* left = add("left", CRect(0, 0, 50, 50));
    ProbeView* hidden = add("hidden", CRect(0, 0, 200, 100));
    ProbeView* right = add("right", CRect(150, 0, 200, 50));
    hidden->setVisible(false);
    // This first paint flushes the region queued by adding the views. The next paint then covers
    // only left's rectangle 0,0..50,50. In that paint, back is drawn first, clipped to the
    // rectangle, and left is drawn after it. Right lies outside the rectangle, and hidden is
    // skipped.
    paint();

    left->invalid();
    RecordingDrawContext context = paint();
    ASSERT_EQ(context.ops().size(), 2u);
    EXPECT_EQ(context.ops()[0].view, back);
    EXPECT_EQ(context.ops()[0].clip, CRect(0, 0, 50, 50));
    EXPECT_EQ(context.ops()[1].view, left);
    EXPECT_TRUE(context.opsOf(right).empty());
    EXPECT_TRUE(context.opsOf(hidden).empty());
}

TEST_F(FrameTest, IdleQueuesOnlyDirtyVisibleViewsAndCleansThem)
{
    ProbeView* a = add("a", CRect(0, 0, 10, 10));
    ProbeView* b = add("b", CRect(100, 0, 110, 10));
    b->setVisible(false);
    // Flushes the region queued by adding the views. Afterwards idle alone decides what is queued:
    // it queues the dirty visible view and cleans it, but leaves the hidden view dirty and
    // unqueued.
    paint();
    a->setDirty();
    b->setDirty();
    frame->idle();
    EXPECT_FALSE(a->isDirty());
    EXPECT_TRUE(b->isDirty()) << "hidden views stay dirty";
    RecordingDrawContext context = paint();
    EXPECT_EQ(context.opsOf(a).size(), 1u);
    EXPECT_TRUE(context.opsOf(b).empty());
    EXPECT_TRUE(paint().ops().empty()) << "painting empties the region";
}

TEST_F(FrameTest, ViewStateChangesDoNotLeakIntoTheNextView)
{
    class Painter : public CView
    {
    public:
        using CView::CView;
        // Each Painter leaves a red frame colour and a line width of 3 behind after drawing. The
        // second view is still expected to start from black and a width of 1.
        void draw(CDrawContext* context) override
        {
            context->drawRect(size);
            context->setFrameColor(kRedCColor);
            context->setLineWidth(3);
        }
    };
    frame->addView(new Painter(CRect(0, 0, 10, 10)));
    frame->addView(new Painter(CRect(0, 0, 10, 10)));
    RecordingDrawContext context = paint();
    ASSERT_EQ(context.ops().size(), 2u);
    EXPECT_EQ(context.ops()[1].frameColor, kBlackCColor);
    EXPECT_EQ(context.ops()[1].lineWidth, 1);
}

TEST_F(FrameTest, HidingAViewRepaintsWhatWasBeneath)
{
    ProbeView* back = add("back", CRect(0, 0, 200, 100));
    ProbeView* top = add("top", CRect(20, 20, 40, 40));
    paint();
    // Hiding top queues its old rectangle, so only back is repainted, clipped to 20,20..40,40.
    top->setVisible(false);
    RecordingDrawContext context = paint();
    ASSERT_EQ(context.ops().size(), 1u);
    EXPECT_EQ(context.ops()[0].view, back);
    EXPECT_EQ(context.ops()[0].clip, CRect(20, 20, 40, 40));
}

TEST_F(FrameTest, PressGoesToTheTopmostHitViewThatHandlesIt)
{
    add("back", CRect(0, 0, 200, 100));
    ProbeView* top = add("top", CRect(10, 10, 50, 50));
    // Both views contain 20,20 and top is the later one, so top gets the press. It gets the
    // release too, and after that the hover's "entered".
    EXPECT_EQ(pressAt(frame, 20, 20), kMouseEventHandled);
    releaseAt(frame, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"top down", "top up", "top entered"}));

    log.clear();
    top->downResult = kMouseEventNotHandled;
    EXPECT_EQ(pressAt(frame, 20, 20), kMouseEventNotHandled) << "an opaque view stops the search";
    // A transparent view that declines the press lets the search continue to back. The log
    // therefore shows top twice and back once.
    top->setTransparency(true);
    pressAt(frame, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"top down", "top down", "back down"}));
}

TEST_F(FrameTest, MouseDisabledAndHiddenViewsGetNoEvents)
{
    add("back", CRect(0, 0, 200, 100));
    ProbeView* off = add("off", CRect(0, 0, 200, 100));
    ProbeView* hidden = add("hidden", CRect(0, 0, 200, 100));
    off->setMouseEnabled(false);
    hidden->setVisible(false);
    // Only back receives events: off has the mouse disabled and hidden is invisible. Even the
    // hover "entered" after the release goes to back.
    pressAt(frame, 5, 5);
    releaseAt(frame, 5, 5);
    moveTo(frame, 6, 6, 0);
    frame->onWheel(CPoint(6, 6), 1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back down", "back up", "back entered",
                                             "back moved", "back wheel 1"}));
}

TEST_F(FrameTest, CapturedViewGetsMovesUntilItStopsHandlingThem)
{
    ProbeView* a = add("a", CRect(0, 0, 50, 50));
    add("b", CRect(100, 0, 150, 50));
    pressAt(frame, 10, 10);
    log.clear();
    // The press captured a. While the button is held, the hover moves to b, which logs "entered",
    // but the move itself goes to a.
    moveTo(frame, 120, 10, kLButton);
    EXPECT_EQ(log, (std::vector<std::string>{"b entered", "a moved"}))
        << "the hover follows the pointer, the drag stays with a";
    a->moveResult = kMouseEventNotHandled;
    // a declines this move, which ends its capture. The next move, made with Shift, reaches b as a
    // hover move whose button bits are stripped and only kShift remains.
    moveTo(frame, 121, 10, kLButton);
    moveTo(frame, 122, 10, kLButton | kShift);
    EXPECT_EQ(log.back(), "b moved");
    CView* b = frame->getView(1);
    EXPECT_EQ(static_cast<ProbeView*>(b)->lastMoveButtons, kShift)
        << "hover moves carry only the modifiers";
}

TEST_F(FrameTest, DontNeedMovedOrUpEventsMeansNoCapture)
{
    ProbeView* a = add("a", CRect(0, 0, 50, 50));
    // This answer asks for no capture, so the release is not delivered and the log has no "a up".
    a->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    pressAt(frame, 10, 10);
    releaseAt(frame, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a down", "a entered"}));
}

TEST_F(FrameTest, HoverEntersAndExitsAndLeavesWithThePointer)
{
    add("a", CRect(0, 0, 50, 50));
    add("b", CRect(40, 0, 100, 50));
    // a and b overlap at x 40..50. At 45, b gets the hover because it was added later. Moving to
    // 150,80 hits neither view, and the frame's own exit ends the last hover.
    moveTo(frame, 10, 10, 0);
    moveTo(frame, 45, 10, 0);
    moveTo(frame, 150, 80, 0);
    moveTo(frame, 45, 10, 0);
    CPoint outside(-1, -1);
    frame->onMouseExited(outside, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a entered", "a moved", "a exited", "b entered",
                                             "b moved", "b exited", "b entered", "b moved",
                                             "b exited"}));
}

TEST_F(FrameTest, ModifierClicksAreOfferedToTheListenerFirst)
{
    RecordingListener listener;
    CControl* control = new CControl(CRect(0, 0, 50, 50), &listener, 2);
    frame->addView(control);
    // The listener declines the Shift click, so the control's own handler answers, with
    // kMouseEventNotImplemented.
    EXPECT_EQ(pressAt(frame, 5, 5, kLButton | kShift), kMouseEventNotImplemented)
        << "declined: the control's own handler runs";
    // After this, the listener takes the right-button press. The plain left press is not offered
    // to it, so the listener logs only two offers.
    listener.takeModifierClicks = 1;
    EXPECT_EQ(pressAt(frame, 5, 5, kRButton), kMouseEventHandled);
    EXPECT_EQ(pressAt(frame, 5, 5, kLButton), kMouseEventNotImplemented);
    EXPECT_EQ(listener.sequence(), "modifier modifier");
}

TEST_F(FrameTest, KeysGoToTheFocusViewWhileItTakesTheMouse)
{
    ProbeView* a = add("a", CRect(0, 0, 50, 50));
    VstKeyCode key{0, VKEY_UP, 0};
    // With no focus view, a key is not handled and -1 is returned.
    EXPECT_EQ(frame->onKeyDown(key), -1);
    a->setWantsFocus(true);
    pressAt(frame, 5, 5);
    EXPECT_EQ(frame->getFocusView(), a);
    EXPECT_EQ(frame->onKeyDown(key), 1);
    // Once the focus view no longer takes the mouse, keys are refused again. Removing the view
    // clears the focus.
    a->setMouseEnabled(false);
    EXPECT_EQ(frame->onKeyDown(key), -1);
    frame->removeView(a);
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

// The release went elsewhere (another client took the pointer): the view that held the mouse
// gets the move without a button to end its gesture, and is let go even when it answers that
// it handled the move, so that the wheel and the hover reach the views again.
TEST_F(FrameTest, AMoveWithNoButtonHeldFreesTheMouseWhateverTheViewAnswers)
{
    add("a", CRect(0, 0, 50, 50));
    pressAt(frame, 5, 5);
    moveTo(frame, 6, 6, kLButton);
    // A move with only Shift and no button ends a's drag.
    moveTo(frame, 7, 7, kShift);
    EXPECT_EQ(log.back(), "a moved") << "the view ends its gesture on this move";
    log.clear();
    // With the mouse freed, the wheel reaches a again. The later release finds no view holding the
    // mouse, so it is not delivered.
    EXPECT_TRUE(frame->onWheel(CPoint(7, 7), 1, 0));
    moveTo(frame, 8, 8, 0);
    releaseAt(frame, 8, 8, kLButton);
    EXPECT_EQ(log, (std::vector<std::string>{"a wheel 1", "a moved"}))
        << "a hover move, and no release for a view that holds nothing";
}

TEST_F(FrameTest, WheelIsNotSentDuringADrag)
{
    add("a", CRect(0, 0, 50, 50));
    pressAt(frame, 5, 5);
    // While the press holds the mouse, the wheel is refused and false is returned. After the
    // release the wheel is delivered again.
    EXPECT_FALSE(frame->onWheel(CPoint(5, 5), 1, kLButton));
    releaseAt(frame, 5, 5);
    EXPECT_TRUE(frame->onWheel(CPoint(5, 5), -2, 0));
    EXPECT_EQ(log.back(), "a wheel -2");
}

// Tests of the editor binding: size, open and close, idle painting, edits, keys and the
// offscreen request, through the effect's dispatcher as a host drives them.
#include "fakexdgopen.h"
#include "stubhost.h"

#include "os/addressopener.h"
#include "vstgui/aeffguieditor.h"
#include "vstgui/control.h"
#include "vstgui/offscreencanvas.h"
#include "vstgui/platformwindow.h"
#include "vstgui/recordingdrawcontext.h"

#include "audioeffectx.h"

#include <gtest/gtest.h>

namespace
{
int viewsAlive = 0;

class CountedView : public CView
{
public:
    explicit CountedView(const CRect& size) : CView(size) { viewsAlive++; }
    ~CountedView() override { viewsAlive--; }
    int32_t onKeyDown(VstKeyCode& key) override { return key.virt == VKEY_UP ? 1 : -1; }
};

// An editor built like the plug-ins' own: a frame with one view while open.
class TestEditor : public AEffGUIEditor
{
public:
    explicit TestEditor(AudioEffect* effect) : AEffGUIEditor(effect)
    {
        rect.right = 120;
        rect.bottom = 80;
    }
    bool open(void* ptr) override
    {
        AEffGUIEditor::open(ptr);
        CFrame* newFrame = new CFrame(CRect(0, 0, 120, 80), ptr, this);
        view = new CountedView(CRect(10, 10, 30, 30));
        view->setWantsFocus(true);
        newFrame->addView(view);
        newFrame->setFocusView(view);
        frame = newFrame;
        return true;
    }
    void close() override
    {
        CFrame* oldFrame = frame;
        frame = nullptr;
        oldFrame->forget();
        view = nullptr;
        AEffGUIEditor::close();
    }
    void idle() override
    {
        AEffGUIEditor::idle();
        idleCalls++;
    }

    CountedView* view = nullptr;
    int idleCalls = 0;
};

class TestEffect : public AudioEffectX
{
public:
    explicit TestEffect(audioMasterCallback host) : AudioEffectX(host, 1, 1)
    {
        new TestEditor(this);
    }
    void processReplacing(float**, float**, VstInt32) override {}
    TestEditor* testEditor() { return static_cast<TestEditor*>(editor); }
};

// What the last frame built asked of the platform: a window, or the offscreen canvas's.
bool windowAskedOffscreen = false;

IPlatformWindow* recordOffscreenAsked(void*, bool offscreen, CFrame* frame)
{
    windowAskedOffscreen = offscreen;
    return new HeadlessWindow(frame);
}

int64_t fakeNow = 1000;
int64_t fakeClock()
{
    return fakeNow;
}

class EditorBindingTest : public ::testing::Test
{
protected:
    EditorBindingTest() : effect(new TestEffect(StubHost::callback)) {}
    ~EditorBindingTest() override
    {
        AEffGUIEditor::idleClock = savedClock;
        if (effect)
            dispatch(effClose);
    }

    VstIntPtr dispatch(VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0)
    {
        AEffect* record = effect->getAeffect();
        if (opcode == effClose)
            effect = nullptr;
        return record->dispatcher(record, opcode, 0, value, ptr, opt);
    }
    TestEditor* editor() { return effect->testEditor(); }
    HeadlessWindow* window()
    {
        return dynamic_cast<HeadlessWindow*>(editor()->getFrame()->getPlatformWindow());
    }

    StubHost host;
    TestEffect* effect;
    int parentWindow = 0;
    int64_t (*savedClock)() = AEffGUIEditor::idleClock;
};
} // namespace

TEST_F(EditorBindingTest, TheEffectReportsItsEditorAndTheSizeBeforeOpening)
{
    EXPECT_TRUE(effect->getAeffect()->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 120);
    EXPECT_EQ(rect->bottom, 80);
    EXPECT_FALSE(editor()->isOpen());
    EXPECT_FALSE(editor()->isShowing());
}

TEST_F(EditorBindingTest, OpenShowsAndCloseForgetsTheHostWindow)
{
    EXPECT_EQ(dispatch(effEditOpen, 0, &parentWindow), 1);
    EXPECT_TRUE(editor()->isOpen());
    EXPECT_TRUE(editor()->isShowing());
    EXPECT_EQ(editor()->getFrame()->getSystemWindow(), &parentWindow);
    EXPECT_EQ(viewsAlive, 1);
    window()->setVisible(false);
    EXPECT_FALSE(editor()->isShowing());
    dispatch(effEditClose);
    EXPECT_FALSE(editor()->isOpen());
    EXPECT_EQ(editor()->getFrame(), nullptr);
    EXPECT_EQ(viewsAlive, 0);
}

TEST_F(EditorBindingTest, AnEditorDeletedWhileOpenReleasesItsWindowAndViews)
{
    dispatch(effEditOpen, 0, &parentWindow);
    ASSERT_EQ(viewsAlive, 1);
    dispatch(effClose);
    EXPECT_EQ(viewsAlive, 0);
}

TEST_F(EditorBindingTest, IdleQueuesDirtyViewsAndAsksTheWindowToPaint)
{
    dispatch(effEditOpen, 0, &parentWindow);
    window()->takePendingRegion();
    editor()->view->setDirty();
    dispatch(effEditIdle);
    EXPECT_EQ(editor()->idleCalls, 1);
    EXPECT_EQ(window()->getPaintCalls(), 1);
    EXPECT_EQ(window()->takePendingRegion(), CRect(10, 10, 30, 30));
    dispatch(effEditClose);
    dispatch(effEditIdle);
    EXPECT_EQ(editor()->idleCalls, 2) << "a closed editor's idle does nothing";
}

TEST_F(EditorBindingTest, IdleStuffIsThrottledAndEndsWithTheHostsIdle)
{
    AEffGUIEditor::idleClock = fakeClock;
    dispatch(effEditOpen, 0, &parentWindow);
    host.clear();
    editor()->doIdleStuff();
    fakeNow += 50;
    editor()->doIdleStuff();
    fakeNow += 50;
    editor()->doIdleStuff();
    EXPECT_EQ(editor()->idleCalls, 2);
    EXPECT_EQ(host.callsWith(audioMasterIdle).size(), 2u);
    EXPECT_EQ(window()->getPaintCalls(), 2);
}

TEST_F(EditorBindingTest, EditsOfControlsReachTheHostAsBeginAndEndEdit)
{
    dispatch(effEditOpen, 0, &parentWindow);
    CControl* control = new CControl(CRect(40, 40, 50, 50), nullptr, 3);
    editor()->getFrame()->addView(control);
    host.clear();
    control->beginEdit();
    control->endEdit();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(host.calls[0].index, 3);
    EXPECT_EQ(host.calls[1].opcode, audioMasterEndEdit);
}

TEST_F(EditorBindingTest, HostKeysReachTheFocusView)
{
    EXPECT_EQ(dispatch(effEditKeyDown, VKEY_UP), 0) << "closed: no frame takes keys";
    dispatch(effEditOpen, 0, &parentWindow);
    EXPECT_EQ(dispatch(effEditKeyDown, VKEY_UP), 1);
    EXPECT_EQ(dispatch(effEditKeyDown, VKEY_LEFT), 0);
}

TEST_F(EditorBindingTest, KnobModeIsSharedByEveryEditor)
{
    EXPECT_EQ(dispatch(effSetEditKnobMode, kLinearMode), 1);
    EXPECT_EQ(editor()->getKnobMode(), kLinearMode);
    dispatch(effEditOpen, 0, &parentWindow);
    EXPECT_EQ(editor()->getFrame()->getKnobMode(), kLinearMode);
}

TEST_F(EditorBindingTest, OnlyOpenOffscreenTakesTheParentForACanvas)
{
    // Some hosts answer 1 to every capability they do not know: the window they pass is
    // still a window.
    host.capabilities.push_back("offscreenEditorCanvas");
    setPlatformWindowFactory(recordOffscreenAsked);
    dispatch(effEditOpen, 0, &parentWindow);
    EXPECT_FALSE(windowAskedOffscreen);
    EXPECT_TRUE(host.canDoQueries.empty()) << "the host is not asked";
    dispatch(effEditClose);

    OffscreenCanvas canvas{120, 80, 480, nullptr};
    EXPECT_TRUE(editor()->openOffscreen(&canvas));
    EXPECT_TRUE(windowAskedOffscreen);
    EXPECT_EQ(editor()->getFrame()->getSystemWindow(), &canvas);
    dispatch(effEditClose);
    dispatch(effEditOpen, 0, &parentWindow);
    EXPECT_FALSE(windowAskedOffscreen) << "the next open is a window's again";
    dispatch(effEditClose);
    setPlatformWindowFactory(nullptr);
    EXPECT_FALSE(editor()->isParentOffscreen());
}

// The info button's opener ends soon after it hands the page to the browser; the editor's idle
// collects it, so that it does not stay under the host until the next click.
TEST_F(EditorBindingTest, IdleCollectsAFinishedOpener)
{
    FakeXdgOpen xdgOpen;
    dispatch(effEditOpen, 0, &parentWindow);
    openAddress("https://example.org/");
    ASSERT_TRUE(xdgOpen.ranAndLeftFinished());
    dispatch(effEditIdle);
    EXPECT_EQ(FakeXdgOpen::finishedChildren(), 0);
    dispatch(effEditClose);
}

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

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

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

constexpr int kNoNamespace = -1;
// The exit codes of a child that could not do what it was asked.
constexpr int kNoSpace = 100;
constexpr int kNumbersNotChosen = 101;

// Where a process without privileges may still have a process number space of its own: as
// the owner of a new user space, in which it is its own superuser.
bool enterOwnUserSpace()
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
        return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return true;
}

// Runs body in a child of this process that is the first of a new process number space, so
// that numbers are handed out from 1 and the next one can be chosen; body's return value, or
// kNoNamespace where the system gives no such space.
int inNewProcessNumberSpace(const std::function<int()>& body)
{
    const pid_t outer = fork();
    if (outer == 0)
    {
        if (unshare(CLONE_NEWPID) != 0 && !enterOwnUserSpace())
            _exit(kNoSpace);
        const pid_t first = fork();
        if (first == 0)
            _exit(body());
        int status = 0;
        _exit(waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status)
                                                                       : kNoSpace);
    }
    int status = 0;
    if (outer < 0 || waitpid(outer, &status, 0) != outer || !WIFEXITED(status))
        return kNoNamespace;
    const int code = WEXITSTATUS(status);
    return code == kNoSpace || code == kNumbersNotChosen ? kNoNamespace : code;
}

// A child that runs body, made to get the process number `number` of this space.
pid_t childWithNumber(pid_t number, void (*body)())
{
    std::ofstream lastNumber("/proc/sys/kernel/ns_last_pid");
    lastNumber << number - 1;
    lastNumber.close();
    if (!lastNumber)
        _exit(kNumbersNotChosen);
    const pid_t child = fork();
    if (child == 0)
        body();
    return child;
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

// A host that collects its children itself (a handler of their ending that waits for any)
// takes the info button's opener too; its process number is then free, and in a small process
// number space the host's next child may get it. That child's exit status stays the host's:
// the editor's idle waits for no process number it remembered.
TEST_F(EditorBindingTest, AHostsChildThatGetsTheOpenersNumberKeepsItsExitStatus)
{
    FakeXdgOpen xdgOpen;
    dispatch(effEditOpen, 0, &parentWindow);
    const pid_t inNamespace = inNewProcessNumberSpace([&] {
        openAddress("https://example.org/");
        const pid_t opener = xdgOpen.pid();
        xdgOpen.received();
        // The host collects every child that ends, the opener among them (the namespace's
        // first process is the reaper of its orphans too).
        while (wait(nullptr) > 0)
        {
        }
        const pid_t child = childWithNumber(opener, [] { _exit(42); });
        if (child != opener)
            return kNumbersNotChosen;
        // Until it has ended, without collecting it.
        siginfo_t ended{};
        waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT);
        for (int i = 0; i < 3; i++)
            dispatch(effEditIdle);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 42
                   ? 0
                   : 1;
    });
    dispatch(effEditClose);
    if (inNamespace == kNoNamespace)
        GTEST_SKIP() << "this system gives no process number space whose numbers we choose";
    EXPECT_EQ(inNamespace, 0) << "the host's child lost its exit status";
}

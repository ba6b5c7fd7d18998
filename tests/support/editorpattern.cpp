// The checks every plug-in's editor passes: its window, furniture, open and close, and the
// path from a control to the host. Each plug-in's test program links them and instantiates
// EditorPattern with what its window looks like; the plug-in is made by its factory.
#include "editorpattern.h"

#include "editorharness.h"
#include "recordingopener.h"

#include "vstgui/bitmap.h"
#include "vstgui/buttons.h"
#include "vstgui/paramdisplay.h"

namespace
{
// Each test builds its own plug-in through createEffectInstance, the factory that each plug-in's
// test program links, and keeps the case it checks.
class EditorPatternTest
{
public:
    explicit EditorPatternTest(const EditorPatternCase& expected)
        : expected(expected), harness(createEffectInstance)
    {
    }

    CRect windowRect() const { return CRect(0, 0, expected.width, expected.height); }
    std::string allDrawing() { return harness.paintAll()->dump(); }

    const EditorPatternCase expected;
    EditorHarness harness;
};

// The version label is taken to be the frame's second view, right after the background; null when
// that view is not a CTextLabel.
CTextLabel* versionLabelOf(CFrame* frame)
{
    return dynamic_cast<CTextLabel*>(frame->getView(1));
}
} // namespace

TEST_P(EditorPattern, TheHostLearnsTheWindowSizeBeforeOpening)
{
    EditorPatternTest test(GetParam());
    // The host reads the rectangle before opening: the editor exists, but it is not open and has
    // no frame yet.
    EXPECT_TRUE(test.harness.plugin()->getAeffect()->flags & effFlagsHasEditor);
    EXPECT_EQ(test.harness.editorRect(), test.windowRect());
    EXPECT_FALSE(test.harness.editor()->isOpen());
    EXPECT_EQ(test.harness.frame(), nullptr);
}

TEST_P(EditorPattern, OpenBuildsBackgroundVersionLabelAndInfoButton)
{
    EditorPatternTest test(GetParam());
    const EditorPatternCase& c = test.expected;
    ASSERT_TRUE(test.harness.open());
    CFrame* frame = test.harness.frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getViewSize(), test.windowRect());
    // The background and the version label come first; the info button is a third view only when
    // the case names a page.
    ASSERT_GE(frame->getNbViews(), c.page ? 3 : 2);

    CView* background = frame->getView(0);
    EXPECT_EQ(background->getViewSize(), test.windowRect());
    ASSERT_NE(background->getBackground(), nullptr);
    EXPECT_STREQ(background->getBackground()->getName(), "gui.png");

    CTextLabel* label = versionLabelOf(frame);
    ASSERT_NE(label, nullptr);
    // An 18 pixel strip along the bottom that stops 10 pixels short of the right edge: a 400 by
    // 300 window gives (0, 282, 390, 300).
    EXPECT_EQ(label->getViewSize(), CRect(0, c.height - 18, c.width - 10, c.height));
    EXPECT_STREQ(label->getText(), c.versionText);
    EXPECT_EQ(label->getFontColor(), CColor(200, 200, 200, 255));
    EXPECT_EQ(label->getFont(), kNormalFontSmaller);
    EXPECT_EQ(label->getHoriAlign(), kRightText);
    EXPECT_TRUE(label->getTransparency());

    CKickButton* info = dynamic_cast<CKickButton*>(frame->getView(2));
    if (!c.page)
    {
        EXPECT_EQ(info, nullptr) << "no info button";
        return;
    }
    ASSERT_NE(info, nullptr);
    // An 18 pixel square, centred and 2 pixels above the bottom edge: a 400 by 300 window gives
    // (191, 280, 209, 298).
    const CCoord left = (c.width - 18) / 2;
    EXPECT_EQ(info->getViewSize(), CRect(left, c.height - 20, left + 18, c.height - 2));
}

TEST_P(EditorPattern, TheFirstPaintShowsTheBackgroundThenTheVersion)
{
    EditorPatternTest test(GetParam());
    test.harness.open();
    std::unique_ptr<RecordingDrawContext> drawn = test.harness.paint();
    ASSERT_FALSE(drawn->ops().empty());
    // On the first paint after opening, the first thing drawn must be the background bitmap over
    // the whole window.
    const DrawOp& first = drawn->ops()[0];
    EXPECT_EQ(first.kind, DrawOp::Bitmap);
    EXPECT_EQ(first.bitmapName, "gui.png");
    EXPECT_EQ(first.rect, test.windowRect());
    ASSERT_NE(drawn->findText(test.expected.versionText), nullptr);
    EXPECT_EQ(drawn->findText(test.expected.versionText)->font.size, 10);
}

TEST_P(EditorPattern, ClosingLetsGoOfEverythingAndReopeningGivesTheSameWindow)
{
    EditorPatternTest test(GetParam());
    test.harness.open();
    // The whole window's drawing, as a dump string, is compared with the reopened window's.
    const std::string firstWindow = test.allDrawing();
    const int32_t views = test.harness.frame()->getNbViews();
    test.harness.close();
    EXPECT_FALSE(test.harness.editor()->isOpen()) << "the binding no longer reports it open";
    EXPECT_EQ(test.harness.frame(), nullptr);
    // Changes while closed reach no window; the reopened one shows the value restored.
    AudioEffect* plugin = test.harness.plugin();
    const float opening = plugin->getParameter(0);
    // 1 - opening differs from opening unless it is 0.5; the idle runs with no window open, then
    // the value is put back.
    plugin->setParameter(0, 1.f - opening);
    test.harness.idle();
    plugin->setParameter(0, opening);
    test.harness.open();
    EXPECT_EQ(test.harness.frame()->getNbViews(), views);
    EXPECT_EQ(test.allDrawing(), firstWindow);
}

TEST_P(EditorPattern, OpeningAgainWithoutClosingReplacesTheWindow)
{
    EditorPatternTest test(GetParam());
    test.harness.open();
    CFrame* first = test.harness.frame();
    // The extra reference keeps the first frame alive after the editor drops it; a count of 1
    // afterwards means only this test still holds it, and forget() releases it.
    first->remember();
    test.harness.open();
    EXPECT_NE(test.harness.frame(), first);
    EXPECT_EQ(first->getNbReference(), 1) << "the editor let go of its first window";
    first->forget();
    EXPECT_TRUE(test.harness.editor()->isOpen());
}

TEST_P(EditorPattern, APluginDeletedWithItsEditorOpenClosesTheWindowFirst)
{
    EditorPatternTest test(GetParam());
    test.harness.open();
    // The harness now closes the plug-in without closing the editor; the sanitiser's leak
    // check sees whether the window and its views went too.
    test.harness.dispatch(effClose);
}

TEST_P(EditorPattern, AKickButtonReportsOneThenZeroThroughTheHost)
{
    EditorPatternTest test(GetParam());
    test.harness.open();
    CControlListener* editor = dynamic_cast<CControlListener*>(test.harness.editor());
    ASSERT_NE(editor, nullptr);
    // Tag 0 with the editor as listener routes the button's value changes to parameter 0 and
    // through the host.
    test.harness.frame()->addView(new CKickButton(CRect(10, 10, 30, 29), editor, 0, nullptr));
    // Cleared so that only the click's calls are counted.
    test.harness.host.clear();
    test.harness.click(20, 20);
    EXPECT_EQ(test.harness.host.automatedValues(0), (std::vector<float>{1.f, 0.f}));
    EXPECT_EQ(test.harness.host.callsWith(audioMasterBeginEdit).size(), 1u);
    EXPECT_EQ(test.harness.host.callsWith(audioMasterEndEdit).size(), 1u);
    EXPECT_EQ(test.harness.plugin()->getParameter(0), 0.f);

    test.harness.host.clear();
    test.harness.press(20, 20);
    // The pointer leaves the button before the release, and the host then hears a single 0.
    test.harness.move(100, 100);
    test.harness.release(100, 100);
    EXPECT_EQ(test.harness.host.automatedValues(0), (std::vector<float>{0.f}))
        << "released outside";
}

TEST_P(EditorPattern, TheInfoButtonOpensTheProductsPageBesideTheLibrary)
{
    EditorPatternTest test(GetParam());
    if (!test.expected.page)
        GTEST_SKIP() << "this editor has no info button";
    RecordingOpener opener;
    test.harness.open();
    test.harness.host.clear();
    const CRect button = test.harness.frame()->getView(2)->getViewSize();
    // Nine pixels in from the corner is the middle of the 18 pixel button.
    test.harness.press(button.left + 9, button.top + 9);
    EXPECT_TRUE(opener.opened.empty()) << "a press opens nothing";
    test.harness.release(button.left + 9, button.top + 9);
    ASSERT_EQ(opener.opened.size(), 1u);
    const std::string& address = opener.opened[0];
    // rfind from position 0 tests for the prefix.
    EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
    const std::string page = std::string("/") + test.expected.page;
    // The address must end in "/" followed by the page's name.
    EXPECT_EQ(address.substr(address.size() - page.size()), page) << address;
    EXPECT_TRUE(test.harness.host.calls.empty()) << "the info button edits no parameter";
}

TEST_P(EditorPattern, AProgramChangeWithTheWindowOpenRedrawsEveryView)
{
    EditorPatternTest test(GetParam());
    // Program 1 is chosen while closed, so the switch back to 0 with the window open is a real
    // change.
    test.harness.dispatch(effSetProgram, 0, 1);
    test.harness.open();
    // This paint takes what opening left pending, so the next one holds only what the program
    // change and its idle invalidated.
    test.harness.paint();
    test.harness.dispatch(effSetProgram, 0, 0);
    test.harness.idle();
    std::unique_ptr<RecordingDrawContext> drawn = test.harness.paint();
    // In that paint the background is drawn exactly once, and the version label is drawn too.
    EXPECT_EQ(drawn->opsOf(test.harness.frame()->getView(0)).size(), 1u);
    EXPECT_NE(drawn->findText(test.expected.versionText), nullptr);
}

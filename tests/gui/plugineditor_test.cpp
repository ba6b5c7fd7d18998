// Tests of the plug-in window base: furniture placement from the frame's size, the order of
// the steps of open and close around a window's own ones, the parameter pull, and the push
// from the plug-in.
#include "plugineditor.h"

#include "hostedits.h"
#include "stubhost.h"
#include "testplugin.h"

#include "vstgui/bitmap.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// The furniture helpers, reached from outside a window.
struct Furniture : CPluginEditor
{
    using CPluginEditor::addBackground;
    using CPluginEditor::addInfoButton;
    using CPluginEditor::addVersionLabel;
    using CPluginEditor::createFrame;
    using CPluginEditor::editorRectOf;
    using CPluginEditor::loadPicture;
    using CPluginEditor::releaseFrame;
    using CPluginEditor::releasePicture;
    using CPluginEditor::showChoice;
};

// Editor that only records what the plug-in pushes to it through setParameter.
class RecordingEditor : public AEffGUIEditor
{
public:
    explicit RecordingEditor(AudioEffect* effect) : AEffGUIEditor(effect) {}
    void setParameter(VstInt32 index, float value) override { received.emplace_back(index, value); }
    std::vector<std::pair<VstInt32, float>> received;
};

// A window with its own steps, noting what it sees at each of them.
class StepEditor : public CPluginEditor
{
public:
    StepEditor(AudioEffect* effect, VstInt32 numParams, const char* infoPage)
        : CPluginEditor(effect, numParams, infoPage)
    {
    }

    // Records each pulled value and notes which pictures and views exist at the moment of the
    // pull.
    void applyParameter(VstInt32 index, float value) override
    {
        received.emplace_back(index, value);
        note("pull");
    }

    std::vector<std::string> steps;
    std::vector<std::pair<VstInt32, float>> received;
    // The frame's view count at the moment addControls runs, which shows which furniture was added
    // before it.
    int32_t viewsWhenControlsJoin = 0;

protected:
    void loadPictures() override { note("load"); }
    void addControls(CFrame* newFrame) override
    {
        viewsWhenControlsJoin = newFrame->getNbViews();
        note("controls");
    }
    void releasePictures() override { note("release"); }
    void clearControls() override { note("clear"); }

private:
    // Which pictures and views exist at this step: g gui, i info, f frame, v version label.
    void note(const char* step)
    {
        // Each step is stored as its name followed by the letters of the pointers that are
        // non-null at that moment, in the fixed order g, i, f, v.
        std::string seen = step;
        seen += guiImage ? " g" : "";
        seen += infoImage ? " i" : "";
        seen += frame ? " f" : "";
        seen += versionLabel ? " v" : "";
        steps.push_back(seen);
    }
};

// Reads the opening values as the hum remover does, through the SDK's getParameter.
class ThroughGetParameter : public StepEditor
{
public:
    using StepEditor::StepEditor;

protected:
    // Counts each call so that a test can check one read per parameter.
    float getOpeningValue(VstInt32 index) override
    {
        reads++;
        return effect->getParameter(index);
    }

public:
    int reads = 0;
};

// The factory's result is cast to CVSTPlugin, and the unique_ptr owns the plug-in for the test.
std::unique_ptr<CVSTPlugin> newPlugin(audioMasterCallback host = nullptr)
{
    return std::unique_ptr<CVSTPlugin>(static_cast<CVSTPlugin*>(createEffectInstance(host)));
}

class FurnitureTest : public ::testing::Test
{
protected:
    // Frame size 413 × 300; the destructor drops the fixture's reference with forget.
    FurnitureTest() : frame(new CFrame(CRect(0, 0, 413, 300), nullptr, nullptr)) {}
    ~FurnitureTest() override { frame->forget(); }
    CFrame* frame;
};
} // namespace

TEST_F(FurnitureTest, VersionLabelSitsBottomRightInLightGrey)
{
    CTextLabel* label = Furniture::addVersionLabel(frame, "QN_Test v1.2.3 ");
    // The label is 18 pixels high on the bottom edge and ends 10 pixels short of the right edge;
    // its text is kept with its trailing space.
    EXPECT_EQ(label->getViewSize(), CRect(0, 282, 403, 300));
    EXPECT_STREQ(label->getText(), "QN_Test v1.2.3 ");
    EXPECT_EQ(label->getFrame(), frame);
}

TEST_F(FurnitureTest, InfoButtonIsCentredOnWholePixelsAndOneFrameHigh)
{
    // An 18 × 36 picture gives an 18 × 18 button, half the picture's height. Centring gives (413 −
    // 18) / 2 = 197.5, which becomes 197, and the bottom is 2 pixels above the frame's.
    CBitmap* picture = new CBitmap(18, 36);
    CURLButton* button = Furniture::addInfoButton(frame, picture, "page.html");
    EXPECT_EQ(button->getViewSize(), CRect(197, 280, 215, 298));
    EXPECT_STREQ(button->getURL(), "page.html");
    EXPECT_EQ(button->getBackground(), picture);
    picture->forget();
}

TEST_F(FurnitureTest, BackgroundCoversTheFrameAndMissingPicturesGiveNoSize)
{
    CBitmap* picture = new CBitmap(413, 300);
    CView* background = Furniture::addBackground(frame, picture);
    picture->forget();
    EXPECT_EQ(background->getViewSize(), frame->getViewSize());
    EXPECT_EQ(frame->getView(0), background);
    // A picture that cannot be loaded yields a zero-sized editor rect and an empty frame. Both
    // release helpers set the caller's pointer to null, so they take it by reference.
    const ERect rect = Furniture::editorRectOf("missing.png");
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
    CBitmap* loaded = Furniture::loadPicture("missing.png");
    CFrame* empty = Furniture::createFrame(loaded, nullptr, nullptr);
    EXPECT_TRUE(empty->getViewSize().isEmpty());
    Furniture::releasePicture(loaded);
    EXPECT_EQ(loaded, nullptr);
    Furniture::releaseFrame(empty);
    EXPECT_EQ(empty, nullptr);
}

TEST(PluginEditor, AMenuShowsTheChoiceOfTheStoredValueLimitedAsTheProcessorsLimitIt)
{
    CMyOptionMenu* menu = new CMyOptionMenu(CRect(0, 0, 100, 16), nullptr, 0, nullptr, nullptr, 0);
    for (const char* entry : {"one", "two", "three"})
        menu->addEntry(entry);
    const struct
    {
        float stored;
        float entry;
    } cases[] = {{0.5f, 1.f}, {1.f, 2.f}, {NAN, 0.f}, {7.f, 2.f}, {-1.f, 0.f}, {INFINITY, 2.f}};
    for (const auto& c : cases)
    {
        // From another entry, so that a value the menu ignores shows.
        menu->setValue(c.entry > 0.f ? 0.f : 2.f);
        Furniture::showChoice(menu, c.stored);
        EXPECT_EQ(menu->getValue(), c.entry) << c.stored;
    }
    // A null menu must be tolerated.
    Furniture::showChoice(nullptr, 1.f);
    menu->forget();
}

TEST(PluginEditor, AWindowsOwnStepsRunBetweenThoseOfOpenAndClose)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 1, "page.html");
    editor->open(nullptr);
    editor->close();
    // Traced from the notes: pictures are loaded before the frame pointer is set; controls join
    // after the info picture and version label exist but before the frame pointer is set; the gui
    // picture is gone at release; the pull runs after pictures are released with frame and label
    // still present; close leaves nothing.
    EXPECT_EQ(editor->steps, (std::vector<std::string>{"load g", "controls g i v", "release i f v",
                                                       "pull f v", "clear"}));
    EXPECT_EQ(editor->viewsWhenControlsJoin, 3) << "background, version label, info button";
    EXPECT_FALSE(editor->isOpen());
}

// Platform window factory that always fails, used to make open fail.
IPlatformWindow* noWindow(void*, bool, CFrame*)
{
    return nullptr;
}

// The platform could not make the window (no parent, a dead one, no display): open answers
// false, and the editor is closed again, every step of close run.
TEST(PluginEditor, OpenAnswersFalseWhenThePlatformMadeNoWindow)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 1, "page.html");
    setPlatformWindowFactory(noWindow);
    int parent = 0;
    const bool opened = editor->open(&parent);
    // The factory is cleared before checking, so the second open below runs without the failing
    // factory.
    setPlatformWindowFactory(nullptr);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(editor->steps.back(), "clear");
    EXPECT_TRUE(editor->open(&parent)) << "headless by choice, as in the tests";
}

TEST(PluginEditor, WithoutAnInfoPageThereIsNoInfoButton)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 0, nullptr);
    editor->open(nullptr);
    EXPECT_EQ(editor->viewsWhenControlsJoin, 2) << "background and version label";
    EXPECT_EQ(editor->steps[1], "controls g v");
    EXPECT_EQ(editor->getFrame()->getNbViews(), 2);
}

// Three parameters: open calls applyParameter once for each, with the plug-in's current value.
// Index 0 must match the plug-in's normalised value.
TEST(PluginEditor, PullGivesTheEditorEveryCurrentValue)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 3, nullptr);
    plugin->setParameter(1, 0.75f);
    editor->open(nullptr);
    ASSERT_EQ(editor->received.size(), 3u);
    EXPECT_EQ(editor->received[1], std::make_pair(VstInt32(1), 0.75f));
    EXPECT_EQ(editor->received[0].second, plugin->getParameterNormalised(0));
    editor->close();
    editor->received.clear();
    plugin->setParameter(1, 0.25f);
    editor->open(nullptr);
    EXPECT_EQ(editor->received[1], std::make_pair(VstInt32(1), 0.25f)) << "each open pulls again";
}

// Two parameters give two reads through getOpeningValue; index 1 returns the 0.25 set beforehand.
TEST(PluginEditor, AWindowMayReadItsOpeningValuesItsOwnWay)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    ThroughGetParameter* editor = new ThroughGetParameter(plugin.get(), 2, nullptr);
    plugin->setParameter(1, 0.25f);
    editor->open(nullptr);
    EXPECT_EQ(editor->received.size(), 2u);
    EXPECT_EQ(editor->reads, 2);
    EXPECT_EQ(editor->received[1].second, 0.25f);
}

TEST(PluginEditor, ThePluginsPushReachesTheEditorOnlyWhenThereIsOne)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    // Set before any editor exists, so it must not be recorded; only the change after the editor
    // is constructed reaches it.
    plugin->setParameter(0, 1.f);
    RecordingEditor* editor = new RecordingEditor(plugin.get());
    plugin->setParameter(2, 0.5f);
    ASSERT_EQ(editor->received.size(), 1u);
    EXPECT_EQ(editor->received[0], std::make_pair(VstInt32(2), 0.5f));
}

TEST(PluginEditor, AParameterChangeMovesTheControlsAtTheNextIdle)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 3, nullptr);
    editor->open(nullptr);
    editor->received.clear();
    // Nothing is applied until idle; indices 3 and -1 are outside the three parameters and are
    // dropped. Two changes to index 2 collapse to its last value, 0.75, and the result is ordered
    // by latest change: 0 at the second call, 2 at the third.
    editor->setParameter(2, 0.5f);
    editor->setParameter(0, 0.25f);
    editor->setParameter(2, 0.75f);
    editor->setParameter(3, 1.f);
    editor->setParameter(-1, 1.f);
    EXPECT_TRUE(editor->received.empty()) << "nothing moves on the caller's thread";
    editor->idle();
    EXPECT_EQ(editor->received, (std::vector<std::pair<VstInt32, float>>{{0, 0.25f}, {2, 0.75f}}))
        << "the latest value of each changed parameter";
    editor->received.clear();
    editor->idle();
    EXPECT_TRUE(editor->received.empty());

    // The latest changes come in the order 2, 1, 0, because index 0 changed again last, so the
    // delivery order is {2, 1, 0} rather than index order.
    editor->setParameter(0, 0.5f);
    editor->setParameter(2, 0.f);
    editor->setParameter(1, 0.5f);
    editor->setParameter(0, 0.75f);
    editor->idle();
    EXPECT_EQ(editor->received,
              (std::vector<std::pair<VstInt32, float>>{{2, 0.f}, {1, 0.5f}, {0, 0.75f}}))
        << "in the order of their latest changes, whatever their indices";
}

TEST(PluginEditor, ChangesWhileClosedGiveWayToThePullAtOpen)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 2, nullptr);
    // A change queued while closed is dropped at idle, and after open the pull already shows 0.25,
    // so the next idle delivers nothing.
    editor->setParameter(1, 0.9f);
    editor->idle();
    EXPECT_TRUE(editor->received.empty()) << "no window";
    plugin->setParameter(1, 0.25f);
    editor->open(nullptr);
    editor->received.clear();
    editor->idle();
    EXPECT_TRUE(editor->received.empty()) << "the pull showed the current value already";
}

TEST(PluginEditor, ChangesFromAnotherThreadReachTheControlsOnTheWindowsThread)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 3, nullptr);
    editor->open(nullptr);
    editor->received.clear();
    // The thread writes value i to index i % 3 for i from 0 to 3000, while 300 idles run
    // concurrently on this thread. The last values are therefore 3000 for index 0, 2998 for index
    // 1 and 2999 for index 2.
    std::thread host([editor] {
        for (int i = 0; i <= 3000; i++)
            editor->setParameter(i % 3, static_cast<float>(i));
    });
    for (int i = 0; i < 300; i++)
        editor->idle();
    host.join();
    // A final idle after join delivers whatever is still pending.
    editor->idle();
    float last[3] = {-1.f, -1.f, -1.f};
    for (const auto& change : editor->received)
    {
        EXPECT_GE(change.second, last[change.first]) << "never an older value after a newer one";
        last[change.first] = change.second;
    }
    EXPECT_EQ(last[0], 3000.f);
    EXPECT_EQ(last[1], 2998.f);
    EXPECT_EQ(last[2], 2999.f);
}

TEST(PluginEditor, AUsersChangeReachesTheParametersControlsAtOnce)
{
    std::unique_ptr<CVSTPlugin> plugin = newPlugin();
    StepEditor* editor = new StepEditor(plugin.get(), 3, nullptr);
    editor->open(nullptr);
    editor->received.clear();
    CControl* control = new CControl(CRect(0, 0, 10, 10), editor, 1);
    editor->getFrame()->addView(control);
    control->setValue(0.625f);
    // The user's change sets the plug-in's parameter and applies to the controls at once, without
    // waiting for idle.
    editor->valueChanged(control);
    EXPECT_EQ(plugin->getParameter(1), 0.625f) << "the host's value";
    EXPECT_EQ(editor->received, (std::vector<std::pair<VstInt32, float>>{{1, 0.625f}}))
        << "a second change before the next idle builds on this one";
}

// A host holds a parameter against its own automation from an edit's begin to its end: a
// window closed in the middle of a drag (or of a reset click inside one) still ends each
// edit, and a control that ends its edit after that, in a window the host closed while the
// control reported, does not end it twice.
TEST(PluginEditor, EditsUnderWayEndOnceWhenTheWindowCloses)
{
    StubHost host;
    std::unique_ptr<CVSTPlugin> plugin = newPlugin(StubHost::callback);
    StepEditor* editor = new StepEditor(plugin.get(), 3, nullptr);
    editor->open(nullptr);
    CControl* control = new CControl(CRect(0, 0, 10, 10), editor, 1);
    editor->getFrame()->addView(control);
    host.clear();
    // Two begins and one end leave one edit open; close adds the missing end, giving two of each.
    control->beginEdit();
    control->beginEdit();
    control->endEdit();
    editor->close();
    EXPECT_EQ(editsOf(host.calls, 1), "begin begin end end");

    editor->open(nullptr);
    CFrame* held = editor->getFrame();
    // The frame is kept alive past close, so the control can end its edit afterwards; that late
    // end must not reach the host again.
    held->remember();
    control = new CControl(CRect(0, 0, 10, 10), editor, 2);
    held->addView(control);
    host.clear();
    control->beginEdit();
    editor->close();
    control->endEdit();
    held->forget();
    EXPECT_EQ(editsOf(host.calls, 2), "begin end");
    EXPECT_TRUE(editsOf(host.calls, 1).empty()) << "no edit of another parameter ends";
}

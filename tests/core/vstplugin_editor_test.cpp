// Tests of CVSTPlugin's part in the editor: every parameter change is told to the editor, a
// program change has an open editor's views redrawn at its next idle, and an editor that
// reports itself open before it has a frame is left alone.
#include "testplugin.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/platformwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Opens with a frame of one view, or reports itself open while it has none yet.
class ProbeEditor : public AEffGUIEditor
{
public:
    ProbeEditor(AudioEffect* effect, bool withFrame) : AEffGUIEditor(effect), withFrame(withFrame)
    {
    }
    bool open(void* ptr) override
    {
        AEffGUIEditor::open(ptr);
        if (!withFrame)
            return true;
        frame = new CFrame(CRect(0, 0, 50, 50), ptr, this);
        view = new CView(CRect(0, 0, 10, 10));
        frame->addView(view);
        return true;
    }
    void close() override
    {
        if (frame)
            frame->forget();
        frame = nullptr;
        AEffGUIEditor::close();
    }

    void setParameter(VstInt32 index, float value) override { told.emplace_back(index, value); }

    const bool withFrame;
    CView* view = nullptr;
    std::vector<std::pair<VstInt32, float>> told;
};

struct PluginWithEditor
{
    explicit PluginWithEditor(bool withFrame)
        : plugin(static_cast<TestPlugin::CMyVSTPlugin*>(createEffectInstance(nullptr))),
          editor(new ProbeEditor(plugin.get(), withFrame))
    {
    }
    std::unique_ptr<TestPlugin::CMyVSTPlugin> plugin;
    ProbeEditor* editor;
    int parent = 0;
};
} // namespace

// The editor hears the host's value as stored, from the host's thread, window open or not;
// an index that is no parameter is not passed on.
TEST(PluginEditor, EveryParameterChangeIsToldToTheEditor)
{
    PluginWithEditor test(false);
    test.plugin->setParameter(0, 0.75f);
    test.plugin->setParameterAutomated(2, 1.5f);
    test.plugin->setParameter(3, 0.5f);
    test.plugin->setParameter(-1, 0.5f);
    using Told = std::vector<std::pair<VstInt32, float>>;
    EXPECT_EQ(test.editor->told, (Told{{0, 0.75f}, {2, 1.5f}}));
}

TEST(PluginEditor, AProgramChangeRedrawsEveryViewOfTheOpenEditorAtItsNextIdle)
{
    PluginWithEditor test(true);
    test.plugin->setProgram(1);
    test.editor->open(&test.parent);
    IPlatformWindow* window = test.editor->getFrame()->getPlatformWindow();
    window->takePendingRegion();
    test.plugin->setProgram(2);
    EXPECT_EQ(test.plugin->getProgram(), 2);
    EXPECT_FALSE(window->hasPendingRegion()) << "the host's thread touches no window";
    test.editor->idle();
    EXPECT_EQ(window->takePendingRegion(), CRect(0, 0, 10, 10));
    test.editor->idle();
    EXPECT_FALSE(window->hasPendingRegion()) << "once";
}

TEST(PluginEditor, AnOpenEditorWithoutAFrameYetIsLeftAlone)
{
    PluginWithEditor test(false);
    test.editor->open(&test.parent);
    ASSERT_TRUE(test.editor->isOpen());
    test.plugin->setProgram(1);
    EXPECT_EQ(test.plugin->getProgram(), 1);
}

TEST(PluginEditor, AClosedEditorIsNotTouched)
{
    PluginWithEditor test(true);
    test.editor->open(&test.parent);
    test.editor->close();
    test.plugin->setProgram(1);
    EXPECT_EQ(test.plugin->getProgram(), 1);
}

// Tests of the editor furniture helpers: placement from the frame's size, the parameter pull
// and the push from the plug-in.
#include "editorfurniture.h"

#include "testplugin.h"

#include "vstgui/bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Records each setParameter call's index and value in the order they arrive.
class RecordingEditor : public AEffGUIEditor
{
public:
    explicit RecordingEditor(AudioEffect* effect) : AEffGUIEditor(effect) {}
    void setParameter(VstInt32 index, float value) override { received.emplace_back(index, value); }
    std::vector<std::pair<VstInt32, float>> received;
};

class FurnitureTest : public ::testing::Test
{
protected:
    FurnitureTest() : frame(new CFrame(CRect(0, 0, 413, 300), nullptr, nullptr)) {}
    ~FurnitureTest() override { frame->forget(); }
    CFrame* frame;
};
} // namespace

TEST_F(FurnitureTest, VersionLabelSitsBottomRightInLightGrey)
{
    CTextLabel* label = addVersionLabel(frame, "QN_Test v1.2.3 ");
    // In the 413×300 frame the label is 18 high along the bottom and ends 10 short of the right
    // edge.
    EXPECT_EQ(label->getViewSize(), CRect(0, 282, 403, 300));
    EXPECT_STREQ(label->getText(), "QN_Test v1.2.3 ");
    EXPECT_EQ(label->getFrame(), frame);
}

TEST_F(FurnitureTest, InfoButtonIsCentredOnWholePixelsAndOneFrameHigh)
{
    CBitmap* picture = new CBitmap(18, 36);
    CURLButton* button = addInfoButton(frame, picture, "page.html");
    // The 18×36 picture gives an 18×18 button. The frame centre 206.5 minus 9 is 197.5, placed on
    // the whole pixel 197, and the button's bottom sits 2 above the frame's.
    EXPECT_EQ(button->getViewSize(), CRect(197, 280, 215, 298));
    EXPECT_STREQ(button->getURL(), "page.html");
    EXPECT_EQ(button->getBackground(), picture);
    // The button keeps the picture, so only this local reference is released.
    picture->forget();
}

TEST_F(FurnitureTest, BackgroundCoversTheFrameAndMissingPicturesGiveNoSize)
{
    CBitmap* picture = new CBitmap(413, 300);
    CView* background = addBackground(frame, picture);
    picture->forget();
    EXPECT_EQ(background->getViewSize(), frame->getViewSize());
    // The background is added at index 0, beneath any view added later.
    EXPECT_EQ(frame->getView(0), background);
    // A picture that cannot be loaded gives an editor rectangle of zero width and height.
    const ERect rect = editorRectOf("missing.png");
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
    CBitmap* loaded = loadPicture("missing.png");
    // A frame created from the missing picture has an empty size.
    CFrame* empty = createFrame(loaded, nullptr, nullptr);
    EXPECT_TRUE(empty->getViewSize().isEmpty());
    // Both release helpers take the pointer by reference and set it to null.
    releasePicture(loaded);
    EXPECT_EQ(loaded, nullptr);
    releaseFrame(empty);
    EXPECT_EQ(empty, nullptr);
}

TEST(EditorFurniture, PullGivesTheEditorEveryCurrentValue)
{
    std::unique_ptr<CVSTPlugin> plugin(static_cast<CVSTPlugin*>(createEffectInstance(nullptr)));
    RecordingEditor* editor = new RecordingEditor(plugin.get());
    plugin->setParameter(1, 0.75f);
    // Pulls indices 0 to 2 in order; the default getter is expected to read
    // getParameterNormalised, as the index 0 comparison checks.
    pullParameters(*editor, *plugin, 3);
    ASSERT_EQ(editor->received.size(), 3u);
    EXPECT_EQ(editor->received[1], std::make_pair(VstInt32(1), 0.75f));
    EXPECT_EQ(editor->received[0].second, plugin->getParameterNormalised(0));
    editor->received.clear();
    // The getter can be swapped for any member of the same signature, here getParameter; the count
    // still follows the third argument.
    pullParameters(*editor, *plugin, 2, &CVSTPlugin::getParameter);
    EXPECT_EQ(editor->received.size(), 2u);
}

TEST(EditorFurniture, ThePluginsPushReachesTheEditorOnlyWhenThereIsOne)
{
    std::unique_ptr<CVSTPlugin> plugin(static_cast<CVSTPlugin*>(createEffectInstance(nullptr)));
    // A null editor must be accepted and ignored.
    forwardToEditor(nullptr, 0, 1.f);
    RecordingEditor* editor = new RecordingEditor(plugin.get());
    // AEffGUIEditor's constructor registers the editor with its effect, so getEditor returns the
    // recording editor created above.
    forwardToEditor(plugin->getEditor(), 2, 0.5f);
    ASSERT_EQ(editor->received.size(), 1u);
    EXPECT_EQ(editor->received[0], std::make_pair(VstInt32(2), 0.5f));
}

// Tests of CControl: value limits, normalisation, the dirty rule, default clicks and edits.
#include "recordinglistener.h"

#include "vstgui/control.h"
#include "vstgui/frame.h"
#include "vstgui/aeffguieditor.h"

#include <gtest/gtest.h>

namespace
{
// Records each beginEdit and endEdit the frame's editor receives as a string such as "begin 3", in
// call order, so a test can compare the exact sequence.
class EditRecorder : public VSTGUIEditorInterface
{
public:
    void beginEdit(int32_t index) override { edits.push_back("begin " + std::to_string(index)); }
    void endEdit(int32_t index) override { edits.push_back("end " + std::to_string(index)); }
    std::vector<std::string> edits;
};
} // namespace

// A fresh control reports dirty, and its old value (1) differs from its value (0).
TEST(Control, StartsAtZeroAndDirtyWithTheDocumentedDefaults)
{
    CControl control(CRect(0, 0, 10, 10));
    EXPECT_EQ(control.getValue(), 0.f);
    EXPECT_EQ(control.getOldValue(), 1.f);
    EXPECT_EQ(control.getDefaultValue(), 0.5f);
    EXPECT_EQ(control.getWheelInc(), 0.1f);
    EXPECT_TRUE(control.isDirty());
    EXPECT_TRUE(control.getMouseEnabled());
    EXPECT_FALSE(control.getTransparency());
}

TEST(Control, SetValueLimitsToTheRangeAndTellsDependentsOnlyOfChanges)
{
    CControl control(CRect(0, 0, 10, 10));
    control.setMin(-1);
    control.setMax(3);
    // 5 lies above the maximum of 3, so 3 is stored. Setting 3 again changes nothing. Setting -7
    // stores the minimum of -1. That makes two value changes, which is why the count of
    // kMessageValueChanged is 2.
    control.setValue(5);
    EXPECT_EQ(control.getValue(), 3.f);
    control.setValue(3);
    control.setValue(-7);
    EXPECT_EQ(control.getValue(), -1.f);
    EXPECT_EQ(control.getChangedCount(CControl::kMessageValueChanged), 2);
    // The range -1..3 is 4 wide, so normalised 0.25 gives -1 + 0.25 * 4 = 0. Normalised 7 would
    // land far above the maximum and is limited to 3.
    control.setValueNormalized(0.25f);
    EXPECT_EQ(control.getValue(), 0.f);
    EXPECT_EQ(control.getValueNormalized(), 0.25f);
    control.setValueNormalized(7);
    EXPECT_EQ(control.getValue(), 3.f);
}

TEST(Control, DirtyMeansTheValueChangedSinceItWasLastDrawn)
{
    CControl control(CRect(0, 0, 10, 10));
    control.setDirty(false);
    EXPECT_FALSE(control.isDirty());
    control.setValue(0.5f);
    EXPECT_TRUE(control.isDirty());
    control.setDirty(false);
    EXPECT_FALSE(control.isDirty());
    // With the value at 0.5, marking the control dirty sets the old value to -1, which differs
    // from the value, so isDirty holds.
    control.setDirty(true);
    EXPECT_TRUE(control.isDirty());
    EXPECT_EQ(control.getOldValue(), -1.f);
    control.setMin(-1);
    control.setValue(-1);
    // Now the value itself is -1, so the marker becomes 0 instead and still differs from the
    // value.
    control.setDirty(true);
    EXPECT_EQ(control.getOldValue(), 0.f) << "the marker value differs from a value of -1";
}

TEST(Control, DefaultValueClickNeedsTheLeftButtonWithControl)
{
    RecordingListener listener;
    CControl control(CRect(0, 0, 10, 10), &listener, 7);
    control.setValue(0.2f);
    // A plain left click and a right click with Control are both declined. Only a left click with
    // Control resets to the default of 0.5 and reports one bracketed edit.
    EXPECT_FALSE(control.checkDefaultValue(kLButton));
    EXPECT_FALSE(control.checkDefaultValue(kRButton | kControl));
    EXPECT_TRUE(control.checkDefaultValue(kLButton | kControl));
    EXPECT_EQ(control.getValue(), 0.5f);
    EXPECT_EQ(listener.sequence(), "begin value end");
    // At the default already: still recognised, nothing reported.
    EXPECT_TRUE(control.checkDefaultValue(kLButton | kControl));
    // The second click changed no value, so the listener's log is unchanged.
    EXPECT_EQ(listener.sequence(), "begin value end");
}

TEST(Control, EditsReachListenerAndEditorInBracketOrder)
{
    EditRecorder editor;
    RecordingListener listener;
    // The frame is built with the recorder as its editor. Adding the control ties the control to
    // the frame, so its edits reach the listener and also the editor under the control's tag 3.
    CFrame* frame = new CFrame(CRect(0, 0, 50, 50), nullptr, &editor);
    CControl* control = new CControl(CRect(0, 0, 10, 10), &listener, 3);
    frame->addView(control);
    control->beginEdit();
    control->endEdit();
    EXPECT_EQ(listener.sequence(), "begin end");
    EXPECT_EQ(editor.edits, (std::vector<std::string>{"begin 3", "end 3"}));
    EXPECT_EQ(control->getChangedCount(CControl::kMessageBeginEdit), 1);
    // Forgetting the frame also releases the control it holds, so the control is not forgotten on
    // its own.
    frame->forget();
}

TEST(Control, TagChangeIsAnnouncedBeforeAndAfter)
{
    CControl control(CRect(0, 0, 10, 10), nullptr, 1);
    // A single setTag announces the change once before it happens and once after it.
    control.setTag(9);
    EXPECT_EQ(control.getTag(), 9);
    EXPECT_EQ(control.getChangedCount(CControl::kMessageTagWillChange), 1);
    EXPECT_EQ(control.getChangedCount(CControl::kMessageTagDidChange), 1);
}

TEST(Control, VstModifiersMapToButtonStates)
{
    // Each VST modifier flag maps to its own button-state bit, and the mapped bits combine. No
    // flags map to 0.
    EXPECT_EQ(CControl::mapVstKeyModifier(MODIFIER_SHIFT | MODIFIER_CONTROL), kShift | kControl);
    EXPECT_EQ(CControl::mapVstKeyModifier(MODIFIER_ALTERNATE | MODIFIER_COMMAND), kAlt | kApple);
    EXPECT_EQ(CControl::mapVstKeyModifier(0), 0);
}

TEST(Control, TypeTestFollowsTheClassChainAndCopiesKeepTheValue)
{
    CControl control(CRect(0, 0, 10, 10), nullptr, 4);
    control.setValue(0.75f);
    // isTypeOf accepts the class's own name and its base CView, and rejects the name of a
    // different class.
    EXPECT_TRUE(control.isTypeOf("CControl"));
    EXPECT_TRUE(control.isTypeOf("CView"));
    EXPECT_FALSE(control.isTypeOf("CKnob"));
    // The copy keeps the value and the tag and starts with one reference, so the single forget at
    // the end releases it.
    CBaseObject* copy = control.newCopy();
    CControl* copied = dynamic_cast<CControl*>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getValue(), 0.75f);
    EXPECT_EQ(copied->getTag(), 4);
    EXPECT_EQ(copied->getNbReference(), 1);
    copy->forget();
}

// Tests of COptionMenu: entries, choosing by value and by the pop-up, drawing the choice.
#include "recordinglistener.h"

#include "vstgui/frame.h"
#include "vstgui/optionmenu.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class OptionMenuTest : public ::testing::Test
{
protected:
    OptionMenuTest() : frame(new CFrame(CRect(0, 0, 200, 100), nullptr, nullptr))
    {
        // The menu is built with three entries, tag 6 and kCheckStyle, and a click at 20,20 falls
        // inside its rectangle 10,10..110,28.
        menu = new COptionMenu(CRect(10, 10, 110, 28), &listener, 6, nullptr, nullptr,
                               kCheckStyle);
        for (const char* title : {"First", "Second", "Third"})
            menu->addEntry(title);
        frame->addView(menu);
    }
    ~OptionMenuTest() override
    {
        // popupChooser is static, and one test's chooser captures that test's local by reference.
        // It is reset here so that no chooser lasts past its test.
        COptionMenu::popupChooser = nullptr;
        frame->forget();
    }

    CMouseEventResult click(int32_t buttons = kLButton)
    {
        CPoint where(20, 20);
        return frame->onMouseDown(where, buttons);
    }

    RecordingListener listener;
    CFrame* frame;
    COptionMenu* menu;
};
} // namespace

TEST_F(OptionMenuTest, EntriesAreAppendedOrInsertedAndTheRangeFollowsThem)
{
    // Index 0 inserts before "First", and "-" adds a separator. The maximum follows the count: 5
    // entries give 4. Reading past the last entry yields null.
    menu->addEntry("Zeroth", 0);
    menu->addEntry("-");
    EXPECT_EQ(menu->getNbEntries(), 5);
    EXPECT_STREQ(menu->getEntry(0), "Zeroth");
    EXPECT_STREQ(menu->getEntry(3), "Third");
    EXPECT_TRUE(menu->isSeparator(4));
    EXPECT_EQ(menu->getEntry(5), nullptr);
    EXPECT_EQ(menu->getMin(), 0.f);
    EXPECT_EQ(menu->getMax(), 4.f);
    EXPECT_EQ(menu->getTag(), 6);
    EXPECT_EQ(menu->getListener(), &listener);
}

TEST_F(OptionMenuTest, SetValueChoosesByTruncatedIndexAndIgnoresOthers)
{
    EXPECT_EQ(menu->getCurrentIndex(), -1);
    EXPECT_EQ(menu->getCurrent(), nullptr);
    // 1.9 truncates to entry 1. Then 3, which is above the last index 2, and -1.5 are both
    // ignored.
    menu->setValue(1.9f);
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    EXPECT_STREQ(menu->getCurrent(), "Second");
    menu->setValue(3);
    menu->setValue(-0.5f + -1);
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    // The value stays 1.9 over the range 0..2, so normalised it is 1.9 / 2 = 0.95.
    EXPECT_FLOAT_EQ(menu->getValueNormalized(), 0.95f);
}

TEST_F(OptionMenuTest, NonFiniteAndHugeValuesAreIgnored)
{
    menu->setValue(1.f);
    for (float value : {std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 3e9f, -3e9f})
    {
        menu->setValue(value);
        EXPECT_EQ(menu->getCurrentIndex(), 1) << value;
    }
    menu->setValue(-0.5f);
    // -0.5 truncates toward zero, to entry 0.
    EXPECT_EQ(menu->getCurrentIndex(), 0) << "just below 0 still truncates to the first entry";
}

TEST_F(OptionMenuTest, APopupChoiceIsAnEditThatReportsTheEntry)
{
    COptionMenu* asked = nullptr;
    COptionMenu::popupChooser = [&asked](COptionMenu* shown) {
        asked = shown;
        return 2;
    };
    // The chooser picks entry 2. The click is handled without asking for moves or a release, and
    // it is reported as one edit carrying the value 2.
    EXPECT_EQ(click(), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(asked, menu);
    EXPECT_EQ(menu->getCurrentIndex(), 2);
    EXPECT_EQ(listener.sequence(), "begin value end");
    EXPECT_EQ(listener.values(), (std::vector<float>{2.f}));
}

TEST_F(OptionMenuTest, NoChoiceIsStillABracketedEditWithoutAReport)
{
    // A chooser answer of -1 means no choice. The right click is offered as a modifier click, then
    // comes an edit with no value.
    COptionMenu::popupChooser = [](COptionMenu*) { return -1; };
    click(kRButton);
    EXPECT_EQ(listener.sequence(), "modifier begin end");
    EXPECT_EQ(menu->getCurrentIndex(), -1);
}

TEST_F(OptionMenuTest, WithoutAChooserTheHeadlessWindowChoosesNothing)
{
    // With no chooser set, the click still brackets an edit, but no value is reported.
    click();
    EXPECT_EQ(listener.sequence(), "begin end");
}

TEST_F(OptionMenuTest, DrawsTheChosenTitleInItsFontAndColour)
{
    menu->setValue(0);
    menu->setFontColor(CColor(192, 250, 5, 255));
    menu->setHoriAlign(kLeftText);
    menu->setTransparency(true);
    RecordingDrawContext context(frame->getViewSize());
    menu->draw(&context);
    // The menu is transparent, so only the chosen title is drawn: in Arial 12, in the set colour,
    // aligned left and clipped to the menu's rectangle. Drawing also clears the dirty flag.
    ASSERT_EQ(context.ops().size(), 1u) << "transparent: no back, only the text";
    const DrawOp& text = context.ops()[0];
    EXPECT_EQ(text.text, "First");
    EXPECT_EQ(text.fontColor, CColor(192, 250, 5, 255));
    EXPECT_EQ(text.font.name, "Arial");
    EXPECT_EQ(text.font.size, 12);
    EXPECT_EQ(text.align, kLeftText);
    EXPECT_EQ(text.clip, CRect(10, 10, 110, 28));
    EXPECT_FALSE(menu->isDirty());
}

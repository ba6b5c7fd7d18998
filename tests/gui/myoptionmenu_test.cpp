// Tests of CMyOptionMenu: entries spread over 0..1, rounding, ignored indices, the frame.
#include "myoptionmenu.h"
#include "palette.h"
#include "recordinglistener.h"

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

namespace
{
// The menu sits at (10, 10, 110, 28) with tag 5, holding entries "Entry 0", "Entry 1" and so on.
// The caller must forget it.
CMyOptionMenu* menuOf(int entries, CControlListener* listener = nullptr)
{
    CMyOptionMenu* menu =
        new CMyOptionMenu(CRect(10, 10, 110, 28), listener, 5, nullptr, nullptr, kCheckStyle);
    for (int i = 0; i < entries; i++)
        menu->addEntry(("Entry " + std::to_string(i)).c_str());
    return menu;
}

// The wrapper forgets the menu when it goes out of scope, and -> forwards to the menu.
struct Menu
{
    explicit Menu(int entries) : menu(menuOf(entries)) {}
    ~Menu() { menu->forget(); }
    CMyOptionMenu* operator->() { return menu; }
    CMyOptionMenu* menu;
};
} // namespace

TEST(MyOptionMenu, StartsWithThePaletteTextAndNoFrame)
{
    Menu menu(3);
    EXPECT_EQ(menu->getFontColor(), kTextColor);
    EXPECT_EQ(menu->getFont(), kNormalFont);
    EXPECT_FALSE(menu->isMenuFrameVisible());
    EXPECT_EQ(menu->getMenuFrameColor(), kFrameColor);
}

// With 12 entries the index is normalized × 11 rounded, so 0.5 gives 5.5, which becomes 6.
// getValueNormalized returns index / 11.
TEST(MyOptionMenu, TwelveEntriesMapToElevenths)
{
    Menu menu(12);
    struct Case
    {
        float normalized;
        int32_t entry;
    };
    for (const Case& c : {Case{0.5f, 6}, Case{1.f, 11}, Case{0.f, 0}, Case{7.f / 11, 7}})
    {
        menu->setValueNormalized(c.normalized);
        EXPECT_EQ(menu->getCurrentIndex(), c.entry) << c.normalized;
        EXPECT_FLOAT_EQ(menu->getValueNormalized(), c.entry / 11.f);
    }
}

// With 4 entries, 0.4 × 3 = 1.2 gives index 1. Normalized values outside 0..1 are ignored.
TEST(MyOptionMenu, ValuesOutsideTheEntriesLeaveTheMenuAsItWas)
{
    Menu menu(4);
    menu->setValueNormalized(0.4f);
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    menu->setValueNormalized(1.2f);
    menu->setValueNormalized(-0.3f);
    EXPECT_EQ(menu->getCurrentIndex(), 1);
    // Plain values round, so 2.6 gives 3. Values above the last index 3 or below 0 are ignored,
    // even -0.2, which would round to 0.
    menu->setValue(2.6f);
    EXPECT_EQ(menu->getCurrentIndex(), 3);
    EXPECT_EQ(menu->getValue(), 3.f);
    menu->setValue(1);
    menu->setValue(3.7f);
    menu->setValue(4);
    menu->setValue(-0.2f);
    EXPECT_EQ(menu->getCurrentIndex(), 1);
}

// One entry reports normalized 0 instead of dividing by zero. An empty menu has index -1 and also
// reports 0.
TEST(MyOptionMenu, FewerThanTwoEntriesReportZero)
{
    Menu single(1);
    single->setValue(0);
    EXPECT_EQ(single->getCurrentIndex(), 0);
    EXPECT_EQ(single->getValueNormalized(), 0.f);
    Menu empty(0);
    empty->setValueNormalized(0.5f);
    EXPECT_EQ(empty->getCurrentIndex(), -1);
    EXPECT_EQ(empty->getValueNormalized(), 0.f);
}

// popupChooser stands in for the popup and picks entry 3 of 8, so the value is 3/7. The chooser is
// reset so that later tests open the real popup path.
TEST(MyOptionMenu, APickReportsTheEntrysShareOfTheRange)
{
    RecordingListener listener;
    CFrame* frame = new CFrame(CRect(0, 0, 200, 100), nullptr, nullptr);
    CMyOptionMenu* menu = menuOf(8, &listener);
    frame->addView(menu);
    COptionMenu::popupChooser = [](COptionMenu*) { return 3; };
    CPoint where(20, 20);
    frame->onMouseDown(where, kLButton);
    COptionMenu::popupChooser = nullptr;
    EXPECT_EQ(listener.sequence(), "begin value end");
    EXPECT_FLOAT_EQ(menu->getValueNormalized(), 3.f / 7);
    frame->forget();
}

// Setting visibility and colour to what they already are must leave the menu clean. Turning the
// frame on dirties it. Drawing then gives the entry's text followed by the stroked frame.
TEST(MyOptionMenu, DrawsItsFrameOnlyWhenVisibleAndRedrawsOnlyChanges)
{
    Menu menu(2);
    menu->setTransparency(true);
    menu->setValue(1);
    menu->setDirty(false);
    menu->setMenuFrameVisible(false);
    menu->setMenuFrameColor(kFrameColor);
    EXPECT_FALSE(menu->isDirty());
    menu->setMenuFrameVisible(true);
    EXPECT_TRUE(menu->isDirty());
    RecordingDrawContext context(CRect(0, 0, 200, 100));
    menu->draw(&context);
    ASSERT_EQ(context.ops().size(), 2u);
    EXPECT_EQ(context.ops()[0].text, "Entry 1");
    EXPECT_EQ(RecordingDrawContext::describe(context.ops()[1]),
              "rect (10,10,110,28) stroked frame=100,120,0,255 w=1 aliased clip=(0,0,200,100)");
}

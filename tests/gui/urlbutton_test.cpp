// Tests of CURLButton: the address it keeps, and the release over it that opens the page.
#include "urlbutton.h"

#include "framemouse.h"

#include "os/addressopener.h"
#include "recordingopener.h"
#include "vstgui/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The frame spans 0,0 to 100,100 and the button covers 40..58 by 80..98, an 18 by 18 square, so a
// press at 50,90 lands on it and one at 10,10 misses it.
class UrlButtonTest : public ::testing::Test
{
protected:
    UrlButtonTest() : frame(new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr))
    {
        button = new CURLButton(CRect(40, 80, 58, 98), nullptr);
        button->setURL("https://example.org/product");
        frame->addView(button);
    }
    // Only the frame is released here; the button is left to the frame it was added to, and a test
    // must not keep using either pointer after the fixture ends.
    ~UrlButtonTest() override { frame->forget(); }


    // The tests read its opened list to learn which addresses the button asked to open, and in
    // what order.
    RecordingOpener opener;
    CFrame* frame;
    CURLButton* button;
};
} // namespace

TEST_F(UrlButtonTest, ReleasedOverItselfOpensThePageOnce)
{
    // A press alone sets the value to 1 and opens nothing; the page opens only on the release.
    pressAt(frame, 50, 90);
    EXPECT_EQ(button->getValue(), 1.f);
    EXPECT_TRUE(opener.opened.empty());
    releaseAt(frame, 50, 90);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org/product"}));
    EXPECT_EQ(button->getValue(), 0.f);
    // The button keeps tag -1 and reports to no listener, so opening the page is its only effect.
    EXPECT_EQ(button->getTag(), -1);
    EXPECT_EQ(button->getListener(), nullptr);
}

TEST_F(UrlButtonTest, ReleasedElsewhereOpensNothingUnlessMovedBack)
{
    pressAt(frame, 50, 90);
    moveTo(frame, 10, 10);
    releaseAt(frame, 10, 10);
    EXPECT_TRUE(opener.opened.empty());
    pressAt(frame, 50, 90);
    moveTo(frame, 10, 10);
    // 58,98 is the far corner of the button's rectangle, and the test expects a release there to
    // count as over the button.
    moveTo(frame, 58, 98);
    releaseAt(frame, 58, 98);
    EXPECT_EQ(opener.opened.size(), 1u) << "the edges belong to the button";
}

TEST_F(UrlButtonTest, TheRightButtonIsLeftToOtherViews)
{
    EXPECT_EQ(pressAt(frame, 50, 90, kRButton), kMouseEventNotHandled);
    releaseAt(frame, 50, 90);
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(UrlButtonTest, AddressIsCutTo255CharactersAndNullIsIgnored)
{
    // 20 characters of prefix plus 300 'x' make 320, so the kept address is the first 255 of them.
    const std::string longAddress = "https://example.org/" + std::string(300, 'x');
    button->setURL(longAddress.c_str());
    EXPECT_EQ(std::string(button->getURL()), longAddress.substr(0, 255));
    button->setURL(nullptr);
    EXPECT_EQ(std::string(button->getURL()), longAddress.substr(0, 255));
}

TEST_F(UrlButtonTest, WithoutAnAddressNothingOpens)
{
    // No setURL call, so the button keeps an empty address and a click on it must not open
    // anything.
    CURLButton* bare = new CURLButton(CRect(0, 0, 18, 18), nullptr);
    frame->addView(bare);
    EXPECT_STREQ(bare->getURL(), "");
    pressAt(frame, 5, 5);
    releaseAt(frame, 5, 5);
    EXPECT_TRUE(opener.opened.empty());
}

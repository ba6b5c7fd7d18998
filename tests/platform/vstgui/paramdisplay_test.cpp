// Tests of CParamDisplay and CTextLabel: back, frame and text drawing, and text setting.
#include "vstgui/bitmap.h"
#include "vstgui/paramdisplay.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

namespace
{
// Draws the view into a fresh recording context clipped to 100x100 and returns its dump: one line
// per draw op, or an empty string when nothing was drawn.
std::string dumpOf(CView& view)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    view.draw(&context);
    return context.dump();
}
} // namespace

TEST(ParamDisplay, DrawsBackFrameAndValueWithTwoDecimals)
{
    // The defaults draw a black back, a black one-pixel frame and white centred text. "0.50"
    // measures 4 x 0.55 x 12 = 26.4 px. It is centred at 10 + (50 - 26.4) / 2 = 21.8, which drops
    // to the whole pixel 21.
    CParamDisplay display(CRect(10, 10, 60, 30));
    display.setValue(0.5f);
    EXPECT_EQ(dumpOf(display),
              "rect (10,10,60,30) filled fill=0,0,0,255 aliased clip=(0,0,100,100)\n"
              "rect (10,10,60,30) stroked frame=0,0,0,255 w=1 aliased clip=(0,0,100,100)\n"
              "text \"0.50\" rect=(10,10,60,30) align=center font=Arial/12 "
              "color=255,255,255,255 aa at=(21,23.06) clip=(10,10,60,30)\n");
    // A display built without a listener has tag -1 and no listener.
    EXPECT_EQ(display.getTag(), -1);
    EXPECT_EQ(display.getListener(), nullptr);
}

TEST(ParamDisplay, FrameStylesDropTheFrameAndNoTextDropsTheText)
{
    // Each of the three frame styles drops the stroked frame, and kNoTextStyle drops the text, so
    // only the filled back is left.
    for (int32_t style : {k3DIn, k3DOut, kNoFrame})
    {
        CParamDisplay display(CRect(10, 10, 60, 30), nullptr, style | kNoTextStyle);
        EXPECT_EQ(dumpOf(display),
                  "rect (10,10,60,30) filled fill=0,0,0,255 aliased clip=(0,0,100,100)\n");
    }
}

TEST(ParamDisplay, APictureReplacesTheBackAndTransparencyDropsIt)
{
    CBitmap picture(50, 20);
    // The 50x20 picture exactly covers the 50x20 box and is drawn in place of the fill. It is
    // drawn at offset (0,0) with full alpha.
    CParamDisplay pictured(CRect(10, 10, 60, 30), &picture, kNoTextStyle);
    EXPECT_EQ(dumpOf(pictured),
              "bitmap \"\" dest=(10,10,60,30) offset=(0,0) alpha=1 clip=(0,0,100,100)\n");
    CParamDisplay transparent(CRect(10, 10, 60, 30), nullptr, kNoTextStyle);
    // With no picture, a transparent back and no text, nothing is drawn at all.
    transparent.setTransparency(true);
    EXPECT_EQ(dumpOf(transparent), "");
}

TEST(ParamDisplay, ColourSettersMarkDirtyOnlyWhenTheColourChanges)
{
    CParamDisplay display(CRect(0, 0, 10, 10));
    // The setters below pass the colours the default dump shows, so none of them changes anything
    // and the view stays clean.
    display.setDirty(false);
    display.setFontColor(kWhiteCColor);
    display.setBackColor(kBlackCColor);
    display.setFrameColor(kBlackCColor);
    EXPECT_FALSE(display.isDirty());
    display.setFrameColor(kRedCColor);
    EXPECT_TRUE(display.isDirty());
    display.setDirty(false);
    // Unlike the colour setters, setFont sets dirty even when given a font.
    display.setFont(kNormalFont);
    EXPECT_TRUE(display.isDirty()) << "a font always redraws";
}

TEST(TextLabel, KeepsACopyIgnoresNullAndRedrawsOnlyChanges)
{
    char text[8] = "+1.0";
    CTextLabel label(CRect(0, 0, 40, 12), text);
    // Overwriting the source buffer after construction leaves the label's text alone.
    text[0] = '-';
    EXPECT_STREQ(label.getText(), "+1.0");
    label.setDirty(false);
    label.setText("+1.0");
    EXPECT_FALSE(label.isDirty());
    // Null is ignored: the text stays and the view stays clean.
    label.setText(nullptr);
    EXPECT_STREQ(label.getText(), "+1.0");
    EXPECT_FALSE(label.isDirty());
    label.setText("-3.5");
    EXPECT_TRUE(label.isDirty());
    label.setTransparency(true);
    label.setHoriAlign(kRightText);
    label.setFont(kNormalFontSmaller);
    // Right-aligned text ends at the box's right edge: "-3.5" at size 10 is 4 x 0.55 x 10 = 22 px
    // wide, so it starts at 40 - 22 = 18.
    EXPECT_EQ(dumpOf(label), "text \"-3.5\" rect=(0,0,40,12) align=right font=Arial/10 "
                             "color=255,255,255,255 aa at=(18,8.55) clip=(0,0,40,12)\n");
    // Drawing clears the dirty flag that setText set.
    EXPECT_FALSE(label.isDirty());
}

TEST(TextLabel, AnEmptyLabelDrawsNoText)
{
    CTextLabel label(CRect(0, 0, 40, 12));
    label.setTransparency(true);
    // An empty text draws no text op, and transparency drops the back, so the dump is empty.
    EXPECT_EQ(dumpOf(label), "");
}

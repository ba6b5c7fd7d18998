// Tests of CMyAnimKnob: taper, wheel and arrow-key steps, value text, drawing, dirty rules.
#include "myanimknob.h"

#include "controlframe.h"
#include "palette.h"
#include "recordinglistener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The hum remover's first knob: 65 frames of 80 x 80, the value text across rows 63..72.
const CRect kKnobRect(24, 158, 104, 238);
// The text rectangle is given relative to the knob's corner. The knob shifts it by (24, 158) to
// (24, 221, 104, 230), as the first test checks.
const CRect kTextRect(0, 63, 80, 72);
// Frame index equals the bitmap's source offset y divided by 80. For example, offset 2560 gives
// frame 32.
constexpr CCoord kFrameHeight = 80;

// The fixture forgets the strip in its destructor but not the knob, which it hands to the
// ControlFrame.
class KnobTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order: listener, strip, knob, then frame. The knob reads
    // listener and strip, and the frame takes the knob, so reordering the member declarations
    // would pass unset values.
    KnobTest()
        : strip(new CBitmap(80, 65 * kFrameHeight)),
          knob(new CMyAnimKnob(kKnobRect, &listener, 4, strip, kTextRect, CPoint(0, 0))),
          frame(knob, CRect(0, 0, 448, 296))
    {
    }
    ~KnobTest() override { strip->forget(); }

    // The film-strip frame the knob shows now.
    int shownFrame()
    {
        // Drawing into a fresh recording isolates this one draw. The first bitmap op's offset
        // names the frame, and -1 means no bitmap was drawn at all.
        RecordingDrawContext context(CRect(0, 0, 448, 296));
        knob->draw(&context);
        const std::vector<DrawOp> bitmaps = context.ops(DrawOp::Bitmap);
        return bitmaps.empty() ? -1 : int(bitmaps[0].bitmapOffset.y / kFrameHeight);
    }
    // Starts from value with the knob painted, so only what follows counts as a change.
    void startAt(float taper, float value)
    {
        // The taper is set before the value so that the value is placed under the new taper.
        // Painting and then clearing the events leaves repaints() and the listener showing only
        // what the test does next.
        knob->setTaper(taper);
        knob->setValue(value);
        frame.paint();
        listener.events.clear();
    }

    RecordingListener listener;
    CBitmap* strip;
    CMyAnimKnob* knob;
    ControlFrame frame;
};
} // namespace

TEST_F(KnobTest, StartsWithThePaletteAndItsOwnSteps)
{
    EXPECT_EQ(knob->getTextColor(), kTextColor);
    EXPECT_EQ(knob->getKnobFrameColor(), kFrameColor);
    EXPECT_EQ(knob->getKnobBackColor(), kBackColor);
    EXPECT_EQ(knob->getKnobBarColor(), kFillColor);
    EXPECT_STREQ(knob->getValueText(), "");
    EXPECT_EQ(knob->getTaper(), 1.f);
    EXPECT_FALSE(knob->isFrameVisible());
    EXPECT_EQ(knob->getTextFont(), kNormalFont);
    EXPECT_EQ(knob->getZoomFactor(), 10.f);
    EXPECT_EQ(knob->getWheelInc(), 0.05f);
    EXPECT_TRUE(knob->getTransparency());
    EXPECT_EQ(knob->getTextRect(), CRect(24, 221, 104, 230)) << "moved by the knob's corner";
    EXPECT_EQ(knob->getNumSubPixmaps(), 65);
}

// This constructor is given the count 81 and the frame height 130 explicitly. The text rectangle
// (0, 50, 130, 80) is moved by the corner (159, 35).
TEST(MyAnimKnob, FrameCountConstructorTakesTheCountFromTheBitmap)
{
    CBitmap* strip = new CBitmap(130, 81 * 130);
    CMyAnimKnob* knob = new CMyAnimKnob(CRect(159, 35, 289, 165), nullptr, 0, 81, 130, strip,
                                        CRect(0, 50, 130, 80), CPoint(0, 0));
    EXPECT_EQ(knob->getNumSubPixmaps(), 81);
    EXPECT_EQ(knob->getHeightOfOneImage(), 130);
    EXPECT_EQ(knob->getTextRect(), CRect(159, 85, 289, 115));
    knob->forget();
    strip->forget();
}

// At taper 0.5, value 0.25 sits at position 0.5 (0.25 is 0.5 squared), which is frame 32 of 0..64.
// getValueNormalized returns the value, not the position. Out-of-range inputs clamp: 1.5 goes to 1
// (frame 64) and -0.5 goes to 0 (frame 0).
TEST_F(KnobTest, TaperBendsValueAgainstPosition)
{
    knob->setTaper(0.5f);
    knob->setValue(0.25f);
    EXPECT_EQ(shownFrame(), 32) << "position 0.5: the middle of 65 frames";
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(knob->getValueNormalized(), 0.25f);

    knob->setValue(1.f);
    knob->setValueNormalized(0.25f);
    EXPECT_EQ(shownFrame(), 32);
    EXPECT_EQ(knob->getValue(), 0.25f);

    knob->setValue(1.5f);
    EXPECT_EQ(shownFrame(), 64);
    EXPECT_EQ(knob->getValue(), 1.f);
    knob->setValueNormalized(-0.5f);
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(knob->getValue(), 0.f);
}

// At taper 1 position equals value, so 0.75 × 64 gives frame 48.
TEST_F(KnobTest, LinearKnobShowsTheValueItself)
{
    knob->setValue(0.75f);
    EXPECT_EQ(shownFrame(), 48);
    EXPECT_EQ(knob->getValue(), 0.75f);
    EXPECT_EQ(knob->getValueNormalized(), 0.75f);
}

// Three sets to the same 0.25, two plain and one normalized, must raise kMessageValueChanged only
// once. The count is measured after setTaper, so the taper change is excluded.
TEST_F(KnobTest, OnlyAChangedPositionTellsTheDependents)
{
    knob->setTaper(0.5f);
    const int32_t before = knob->getChangedCount(CControl::kMessageValueChanged);
    knob->setValue(0.25f);
    knob->setValue(0.25f);
    knob->setValueNormalized(0.25f);
    EXPECT_EQ(knob->getChangedCount(CControl::kMessageValueChanged), before + 1);
}

TEST_F(KnobTest, TaperOfZeroOrLessIsIgnored)
{
    knob->setTaper(0.5f);
    for (float taper : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()})
    {
        knob->setTaper(taper);
        EXPECT_EQ(knob->getTaper(), 0.5f) << taper;
    }
    knob->setValue(0.25f);
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(shownFrame(), 32);
}

// Shift gives a tenth of the step: 0.505 instead of 0.55 at taper 1. From value 0 at taper 0.5 the
// wheel still moves, to 0.0005. Starting at 0.98, a full step clamps to 1.
TEST_F(KnobTest, WheelStepsFollowTheTaper)
{
    struct Case
    {
        float taper;
        float start;
        float distance;
        int32_t buttons;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 0.25f, 1, 0, 0.275f},     {0.5f, 0.25f, 1, kShift, 0.2525f},
        {0.5f, 0.f, 1, 0, 0.0005f},      {0.5f, 0.25f, -1, 0, 0.225f},
        {1.f, 0.5f, 1, 0, 0.55f},        {1.f, 0.5f, -2, 0, 0.4f},
        {1.f, 0.5f, 1, kShift, 0.505f},  {1.f, 0.98f, 1, 0, 1.f},
        {2.f, 0.f, 1, 0, 0.05f},         {2.f, 0.5f, -1, 0, 0.45f},
    };
    for (const Case& c : cases)
    {
        startAt(c.taper, c.start);
        // The point (50, 200) lies inside the knob rectangle. Each turn must give exactly one
        // begin, value, end group, carrying the value the knob then holds.
        EXPECT_TRUE(frame.wheel(50, 200, c.distance, c.buttons));
        EXPECT_NEAR(knob->getValue(), c.expected, 2e-6f)
            << "taper " << c.taper << " from " << c.start << " by " << c.distance;
        EXPECT_EQ(listener.sequence(), "begin value end");
        ASSERT_EQ(listener.values().size(), 1u);
        EXPECT_EQ(listener.values()[0], knob->getValue());
    }
}

TEST_F(KnobTest, WheelRedrawsAtOnce)
{
    startAt(1.f, 0.5f);
    frame.wheel(50, 200, 1);
    // invalid() queues the knob without waiting for idle to find it dirty.
    RecordingDrawContext context(CRect(0, 0, 448, 296));
    frame.frame->paintPending(&context);
    EXPECT_FALSE(context.opsOf(knob).empty());
}

// At value 1, an upward turn is still consumed (true), yet it sends no events and causes no
// repaint.
TEST_F(KnobTest, WheelAtTheEndOfTheRangeReportsNothing)
{
    startAt(1.f, 1.f);
    EXPECT_TRUE(frame.wheel(50, 200, 1));
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(frame.repaints());
}

// Without a listener, or with the mouse disabled, onWheel returns false so the event can go to
// other views. The value stays 0 and no events are sent.
TEST_F(KnobTest, WheelIsLeftToOthersWithoutListenerOrMouse)
{
    knob->setListener(nullptr);
    EXPECT_FALSE(knob->onWheel(CPoint(50, 200), 1, 0));
    knob->setListener(&listener);
    knob->setMouseEnabled(false);
    EXPECT_FALSE(knob->onWheel(CPoint(50, 200), 1, 0));
    EXPECT_EQ(knob->getValue(), 0.f);
    EXPECT_TRUE(listener.events.empty());
}

// Up and Right step upward, Down and Left step downward, and Shift steps a tenth. From value 0 at
// taper 0.5 the key step is 0.0025, five times the wheel's 0.0005.
TEST_F(KnobTest, ArrowKeysStepLikeTheWheelWithTheirOwnFloor)
{
    struct Case
    {
        float taper;
        float start;
        unsigned char key;
        unsigned char modifiers;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 0.25f, VKEY_UP, 0, 0.275f},   {0.5f, 0.f, VKEY_UP, 0, 0.0025f},
        {0.5f, 0.25f, VKEY_DOWN, 0, 0.225f}, {1.f, 0.5f, VKEY_RIGHT, 0, 0.55f},
        {1.f, 0.5f, VKEY_LEFT, 0, 0.45f},    {1.f, 0.5f, VKEY_UP, MODIFIER_SHIFT, 0.505f},
        {2.f, 0.f, VKEY_UP, 0, 0.05f},
    };
    for (const Case& c : cases)
    {
        startAt(c.taper, c.start);
        // key() returns 1 when the knob takes the key and -1 when it does not.
        EXPECT_EQ(frame.key(c.key, c.modifiers), 1);
        EXPECT_NEAR(knob->getValue(), c.expected, 2e-6f)
            << "taper " << c.taper << " from " << c.start << " key " << int(c.key);
        EXPECT_EQ(listener.sequence(), "begin value end");
    }
}

// Return is refused (-1). Down at value 0 is taken (1), yet it changes nothing, reports nothing
// and causes no repaint.
TEST_F(KnobTest, OtherKeysAndBlockedStepsAreNotReported)
{
    startAt(1.f, 0.f);
    EXPECT_EQ(frame.key(VKEY_RETURN), -1);
    EXPECT_EQ(frame.key(VKEY_DOWN), 1) << "an arrow key is taken even at the end";
    EXPECT_EQ(knob->getValue(), 0.f);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(frame.repaints());
}

// Dragging up 100 of 200 pixels moves the position by half, to frame 32. At taper 0.5 that
// position reports value 0.25, and the listener's last value matches it.
TEST_F(KnobTest, DragMovesThePositionLinearlyAndReportsTheTaperedValue)
{
    startAt(0.5f, 0.f);
    frame.press(50, 200);
    frame.move(50, 100);
    frame.release(50, 100);
    EXPECT_EQ(shownFrame(), 32) << "100 of 200 pixels";
    EXPECT_FLOAT_EQ(knob->getValue(), 0.25f);
    EXPECT_FLOAT_EQ(listener.values().back(), 0.25f);

    // With Shift held the same drag moves a tenth as far: 0.05 instead of 0.5 at taper 1.
    startAt(1.f, 0.f);
    frame.press(50, 200, kLButton | kShift);
    frame.move(50, 100, kLButton | kShift);
    frame.release(50, 100);
    EXPECT_FLOAT_EQ(knob->getValue(), 0.05f) << "ten times finer with Shift";
}

// Control-click restores exactly 0.25 even though taper 0.5 bends the mapping, and the listener
// gets that single value.
TEST_F(KnobTest, DefaultValueClickRestoresTheExactValueWhateverTheTaper)
{
    knob->setTaper(0.5f);
    knob->setDefaultValue(0.25f);
    knob->setValue(0.8f);
    listener.events.clear();
    frame.click(50, 200, kLButton | kControl);
    EXPECT_EQ(knob->getValue(), 0.25f);
    EXPECT_EQ(listener.values(), std::vector<float>{0.25f});

    // A default above the range is stored as 1.
    knob->setDefaultValue(3.f);
    EXPECT_EQ(knob->getDefaultValue(), 1.f);
}

// Only the first eight characters are kept, and nullptr gives an empty text.
TEST_F(KnobTest, ValueTextIsCutToEightCharactersAndNullClearsIt)
{
    knob->setValueText("123456789");
    EXPECT_STREQ(knob->getValueText(), "12345678");
    knob->setValueText(nullptr);
    EXPECT_STREQ(knob->getValueText(), "");
}

// The text goes in the moved text rectangle, clipped to the whole knob. It is centred and
// antialiased, in 12 pt Arial by default. A new font and colour appear at the next paint.
TEST_F(KnobTest, ValueTextIsCentredInItsRowsInTheKnobsFont)
{
    knob->setValueText("20.0Hz");
    auto context = frame.paint();
    const DrawOp* text = context->findText("20.0Hz");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect, CRect(24, 221, 104, 230));
    EXPECT_EQ(text->clip, CRect(24, 158, 104, 238)) << "the knob's area: the 12 px text is whole";
    EXPECT_EQ(text->align, kCenterText);
    EXPECT_EQ(text->fontColor, kTextColor);
    EXPECT_EQ(text->font.name, "Arial");
    EXPECT_EQ(text->font.size, 12);
    EXPECT_TRUE(text->antialias);
    EXPECT_EQ(text->drawMode, kAntiAliasing);

    knob->setTextFont(kNormalFontVeryBig);
    knob->setTextColor(CColor(194, 250, 5, 200));
    context = frame.paint();
    EXPECT_EQ(context->findText("20.0Hz")->font.size, 18);
    EXPECT_EQ(context->findText("20.0Hz")->fontColor, CColor(194, 250, 5, 200));
}

// An empty CRect as text rectangle suppresses all text, even when a value text is set.
TEST_F(KnobTest, NoTextRectangleDrawsNoText)
{
    CMyAnimKnob* bare = new CMyAnimKnob(CRect(0, 0, 80, 80), nullptr, 0, strip, CRect(),
                                        CPoint(0, 0));
    bare->setValueText("x");
    RecordingDrawContext context(CRect(0, 0, 80, 80));
    bare->draw(&context);
    EXPECT_TRUE(context.ops(DrawOp::Text).empty());
    bare->forget();
}

// Without a strip the knob draws a background, then a filled bar from the left edge, then a 1 px
// frame. The bar's width is value × view width, so 0.3 × 100 gives 30 px.
TEST(MyAnimKnob, WithoutFilmStripDrawsAFlatBar)
{
    CMyAnimKnob* knob = new CMyAnimKnob(CRect(10, 20, 110, 40), nullptr, 0, nullptr, CRect(),
                                        CPoint(0, 0));
    knob->setTransparency(false);
    knob->setFrameVisible(true);
    knob->setValue(0.3f);
    RecordingDrawContext context(CRect(0, 0, 200, 100));
    knob->draw(&context);
    const std::vector<DrawOp> rects = context.ops(DrawOp::Rect);
    ASSERT_EQ(rects.size(), 3u) << context.dump();
    EXPECT_EQ(rects[0].rect, CRect(10, 20, 110, 40)) << "background";
    EXPECT_EQ(rects[0].fillColor, kBackColor);
    EXPECT_EQ(rects[1].rect, CRect(10, 20, 40, 40)) << "30 pixels at 0.3";
    EXPECT_EQ(rects[1].style, kDrawFilled);
    EXPECT_EQ(rects[1].fillColor, kFillColor);
    EXPECT_EQ(rects[1].drawMode, kAliasing);
    EXPECT_EQ(rects[2].rect, CRect(10, 20, 110, 40)) << "frame";
    EXPECT_EQ(rects[2].style, kDrawStroked);
    EXPECT_EQ(rects[2].frameColor, kFrameColor);
    EXPECT_EQ(rects[2].lineWidth, 1);
    EXPECT_FALSE(rects[2].dashed);

    // At value 0, with transparency on and the frame hidden, nothing at all is drawn.
    knob->setValue(0.f);
    knob->setTransparency(true);
    knob->setFrameVisible(false);
    context.clear();
    knob->draw(&context);
    EXPECT_TRUE(context.ops().empty()) << context.dump();
    knob->forget();
}

// Each setter runs twice. The first call must repaint, and the second, with the same argument,
// must not.
TEST_F(KnobTest, SettersRedrawOnlyWhenTheyChangeSomething)
{
    struct Setter
    {
        const char* name;
        void (*apply)(CMyAnimKnob*);
    };
    const Setter setters[] = {
        {"text colour", [](CMyAnimKnob* k) { k->setTextColor(CColor(1, 2, 3, 4)); }},
        {"back colour", [](CMyAnimKnob* k) { k->setKnobBackColor(CColor(1, 2, 3, 4)); }},
        {"bar colour", [](CMyAnimKnob* k) { k->setKnobBarColor(CColor(1, 2, 3, 4)); }},
        {"frame colour", [](CMyAnimKnob* k) { k->setKnobFrameColor(CColor(1, 2, 3, 4)); }},
        {"taper", [](CMyAnimKnob* k) { k->setTaper(0.5f); }},
        {"frame", [](CMyAnimKnob* k) { k->setFrameVisible(true); }},
        {"font", [](CMyAnimKnob* k) { k->setTextFont(kNormalFontSmall); }},
        {"value", [](CMyAnimKnob* k) { k->setValue(0.7f); }},
    };
    for (const Setter& setter : setters)
    {
        setter.apply(knob);
        EXPECT_TRUE(frame.repaints()) << setter.name;
        setter.apply(knob);
        EXPECT_FALSE(frame.repaints()) << setter.name << " again";
    }
    // This colour differs from the last one only in alpha (5 against 4), and it must still count
    // as a change.
    knob->setTextColor(CColor(1, 2, 3, 5));
    EXPECT_TRUE(frame.repaints()) << "colours compare all four components";
}

// Unlike the other setters, setValueText repaints even when the text is unchanged.
TEST_F(KnobTest, ValueTextRedrawsEvenWhenTheSame)
{
    knob->setValueText("3");
    EXPECT_TRUE(frame.repaints());
    knob->setValueText("3");
    EXPECT_TRUE(frame.repaints());
}

// The view, the mouse area and the text rectangle all move to the new corner. The text rectangle
// keeps its (0, 63) offset, landing at (124, 121). Repeating the same size does not repaint.
TEST_F(KnobTest, KnobViewSizeMovesTextAndMouseAreaWithTheKnob)
{
    knob->setKnobViewSize(CRect(124, 58, 204, 138), true);
    EXPECT_EQ(knob->getViewSize(), CRect(124, 58, 204, 138));
    EXPECT_EQ(knob->getMouseableArea(), CRect(124, 58, 204, 138));
    EXPECT_EQ(knob->getTextRect(), CRect(124, 121, 204, 130));
    EXPECT_TRUE(frame.repaints());
    knob->setKnobViewSize(CRect(124, 58, 204, 138), true);
    EXPECT_FALSE(frame.repaints());
}

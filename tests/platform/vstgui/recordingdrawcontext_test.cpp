// Tests of the recording draw context: op contents, queries, text placement and the dump.
#include "vstgui/bitmap.h"
#include "vstgui/recordingdrawcontext.h"

#include <gtest/gtest.h>

TEST(RecordingDrawContext, EachLineToIsOneLineFromThePen)
{
    RecordingDrawContext context(CRect(0, 0, 201, 101));
    context.setFrameColor(CColor(70, 90, 0, 255));
    context.setLineStyle(kLineOnOffDash);
    context.moveTo(CPoint(10, 0));
    context.lineTo(CPoint(10, 100));
    context.lineTo(CPoint(20, 100));
    const CPoint pairs[] = {CPoint(0, 0), CPoint(1, 1), CPoint(2, 2), CPoint(3, 3)};
    context.drawLines(pairs, 2);
    // Two lineTo calls and two pairs from drawLines give four line ops, all with this frame
    // colour.
    EXPECT_EQ(context.lines(CColor(70, 90, 0, 255)).size(), 4u);
    // The second line starts where the first one left the pen.
    EXPECT_EQ(context.ops()[1].points[0], CPoint(10, 100));
    // The op keeps the dash style, the default width of 1, the aliased draw mode and the clip
    // current when it was drawn.
    EXPECT_EQ(RecordingDrawContext::describe(context.ops()[0]),
              "line (10,0)-(10,100) frame=70,90,0,255 w=1 dash aliased clip=(0,0,201,101)");
    // drawLines leaves the pen at the last point of its last pair.
    EXPECT_EQ(context.getPenPosition(), CPoint(3, 3));
}

TEST(RecordingDrawContext, ShapesKeepTheColoursTheirStyleUses)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    context.setFillColor(CColor(1, 2, 3, 4));
    context.setFrameColor(CColor(5, 6, 7, 8));
    context.setLineWidth(2);
    context.setDrawMode(kAntiAliasing);
    // Each op keeps only the colours its style uses: a filled rect keeps just the fill, and
    // filled-and-stroked keeps both.
    context.drawRect(CRect(1, 2, 3, 4), kDrawFilled);
    context.drawEllipse(CRect(1, 2, 3, 4), kDrawFilledAndStroked);
    const CPoint corners[] = {CPoint(0, 0), CPoint(5, 0), CPoint(5, 5)};
    // Given no style, the polygon is recorded as stroked and keeps only the frame colour and
    // width.
    context.drawPolygon(corners, 3);
    context.drawArc(CRect(0, 0, 10, 10), 90, 180, kDrawStroked);
    // A point keeps the colour it was given, not the fill or frame colour.
    context.drawPoint(CPoint(7, 8), kRedCColor);
    // A clear keeps no colour, only the rectangle, mode and clip.
    context.clearRect(CRect(0, 0, 1, 1));
    EXPECT_EQ(context.dump(),
              "rect (1,2,3,4) filled fill=1,2,3,4 aa clip=(0,0,100,100)\n"
              "ellipse (1,2,3,4) filled+stroked fill=1,2,3,4 frame=5,6,7,8 w=2 aa "
              "clip=(0,0,100,100)\n"
              "polygon (0,0) (5,0) (5,5) stroked frame=5,6,7,8 w=2 aa clip=(0,0,100,100)\n"
              "arc (0,0,10,10) from=90 to=180 stroked frame=5,6,7,8 w=2 aa "
              "clip=(0,0,100,100)\n"
              "point (7,8) color=255,0,0,255 aa clip=(0,0,100,100)\n"
              "clear (0,0,1,1) aa clip=(0,0,100,100)\n");
}

TEST(RecordingDrawContext, TextIsPlacedByAlignmentAndCentredCell)
{
    // Advance 0.55 x size per character, ascent 0.905 x size, line height 1.15 x size.
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    context.setFont(kNormalFont);
    const CRect box(2, -6, 41, 3);
    // "+10" is 3 x 0.55 x 12 = 19.8 px wide. Left-aligned it starts at the box's left edge 2, and
    // right-aligned at 41 - 19.8 = 21.2.
    context.drawString("+10", box, kLeftText);
    context.drawString("+10", box, kRightText);
    // Centred it would start at 2 + (39 - 19.8) / 2 = 11.6, which drops to 11. The false argument
    // records the op as aliased.
    context.drawString("+10", box, kCenterText, false);
    std::vector<DrawOp> texts = context.ops(DrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    const CCoord baseline = 3 - (4.5 - 6) - 1 + 1 - 13.8 + 10.86;
    EXPECT_DOUBLE_EQ(texts[0].points[0].x, 2);
    EXPECT_DOUBLE_EQ(texts[1].points[0].x, 41 - 19.8);
    EXPECT_DOUBLE_EQ(texts[2].points[0].x, 11) << "centred text starts at a whole pixel";
    // The baseline depends only on the box and the font, so all three alignments share it.
    for (const DrawOp& text : texts)
        EXPECT_NEAR(text.points[0].y, baseline, 1e-9);
    EXPECT_EQ(RecordingDrawContext::describe(texts[2]),
              "text \"+10\" rect=(2,-6,41,3) align=center font=Arial/12 color=255,255,255,255 "
              "aliased at=(11,1.56) clip=(0,0,100,100)");
    // findText gives null for a string never drawn. texts() lists every draw in order, repeats
    // included.
    ASSERT_NE(context.findText("+10"), nullptr);
    EXPECT_EQ(context.findText("+11"), nullptr);
    EXPECT_EQ(context.texts(), (std::vector<std::string>{"+10", "+10", "+10"}));
}

TEST(RecordingDrawContext, TextIsClippedOnlyByTheCurrentClip)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    context.setClipRect(CRect(0, 10, 50, 40));
    context.drawString("12.5dB", CRect(0, 30, 80, 39));
    ASSERT_EQ(context.ops().size(), 1u);
    const DrawOp& text = context.ops()[0];
    // The op keeps its own box, though the box reaches x = 80 past the clip's right edge at 50.
    EXPECT_EQ(text.rect, CRect(0, 30, 80, 39));
    EXPECT_EQ(text.clip, CRect(0, 10, 50, 40)) << "the box places the text, it does not cut it";
}

TEST(RecordingDrawContext, FontSizeAndStyleComeFromTheFontUnlessGiven)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    context.setFont(kNormalFontVeryBig);
    // Without an explicit size, the size comes from the font: 18 for kNormalFontVeryBig.
    EXPECT_EQ(context.getFontSize(), 18);
    // An explicit size and style override the font's own, both in the recorded op and in
    // measuring.
    context.setFont(kNormalFont, 20, kBoldFace);
    context.drawString("x", CRect(0, 0, 10, 10));
    EXPECT_EQ(context.ops()[0].font.size, 20);
    EXPECT_EQ(context.ops()[0].font.style, kBoldFace);
    // Width follows the size set last: 4 characters x 0.55 x 20 = 44.
    EXPECT_DOUBLE_EQ(context.getStringWidth("abcd"), 4 * 0.55 * 20);
}

TEST(RecordingDrawContext, SavedStateComesBackWithItsClip)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    context.setClipRect(CRect(10, 10, 20, 20));
    context.saveGlobalState();
    context.setClipRect(CRect(0, 0, 5, 5));
    context.setFillColor(kRedCColor);
    context.setGlobalAlpha(0.5f);
    // Restoring brings back the clip, fill colour and alpha saved at saveGlobalState. The red fill
    // and 0.5 alpha set since are undone.
    context.restoreGlobalState();
    CRect clip;
    EXPECT_EQ(context.getClipRect(clip), CRect(10, 10, 20, 20));
    EXPECT_EQ(context.getFillColor(), kWhiteCColor);
    EXPECT_EQ(context.getGlobalAlpha(), 1.f);
    // resetClipRect goes back to the context's whole rectangle, not to a saved clip.
    context.resetClipRect();
    EXPECT_EQ(context.getClipRect(clip), CRect(0, 0, 100, 100));
    context.restoreGlobalState();
}

TEST(RecordingDrawContext, PathsAndGradientsKeepTheirRectanglesAndStops)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    CGraphicsPath* path = context.createRoundRectGraphicsPath(CRect(0, 50, 100, 70), 0);
    CGradient* gradient = path->createGradient(0, 1, CColor(0, 0, 0, 36), CColor(0, 0, 0, 0));
    // The gradient op keeps the path's rectangle, its start and end points and each stop as
    // offset:colour.
    context.fillLinearGradient(path, *gradient, CPoint(50, 50), CPoint(50, 70));
    context.setFillColor(kRedCColor);
    // Only the path drawn after this shows global=0.25. The gradient line before it has no global
    // field at alpha 1.
    context.setGlobalAlpha(0.25f);
    context.drawGraphicsPath(path);
    gradient->forget();
    path->forget();
    // The dump is taken after the path and gradient are forgotten, so each op holds its own copy
    // of what it shows.
    EXPECT_EQ(context.dump(),
              "gradient rects=(0,50,100,70) from=(50,50) to=(50,70) stops=0:0,0,0,36/1:0,0,0,0 "
              "aliased clip=(0,0,100,100)\n"
              "path filled rects=(0,50,100,70) fill=255,0,0,255 aliased global=0.25 "
              "clip=(0,0,100,100)\n");
}

TEST(RecordingDrawContext, BitmapsKeepNameOffsetAndPictureData)
{
    RecordingDrawContext context(CRect(0, 0, 100, 100));
    CBitmap strip(CResourceDescription("strip.png"));
    context.setClipRect(CRect(0, 0, 50, 50));
    // The drawn op keeps the source offset and the alpha.
    strip.draw(&context, CRect(10, 10, 20, 20), CPoint(0, 10), 0.5f);
    // This destination lies wholly outside the clip (0,0,50,50), so no op is recorded for it.
    strip.draw(&context, CRect(60, 60, 70, 70));
    ASSERT_EQ(context.ops().size(), 1u) << "a picture outside the clip is not drawn";
    const DrawOp& op = context.ops()[0];
    EXPECT_EQ(op.bitmapName, "strip.png");
    EXPECT_EQ(op.bitmapPng, strip.getPngData());
    EXPECT_EQ(RecordingDrawContext::describe(op),
              "bitmap \"strip.png\" dest=(10,10,20,20) offset=(0,10) alpha=0.5 clip=(0,0,50,50)");
}

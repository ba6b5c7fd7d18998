// CDrawingSampler: one of each thing a view can draw, in both draw modes, so that a painter
// can be checked against another on every primitive.
#include "drawingsampler.h"

namespace
{
const CColor kLime(192, 250, 5, 255);
const CColor kAmber(250, 170, 40, 255);
const CColor kSky(90, 170, 250, 255);
const CColor kGrey(120, 120, 120, 255);

// One row of the text section: its font, its horizontal alignment, whether it is drawn
// antialiased, and the string.
struct TextSample
{
    CFontRef font;
    CHoriTxtAlign align;
    bool antialias;
    const char* text;
};

// Font sizes go from largest to smallest. The alignment cycles left, centre, right twice. The
// fourth and sixth rows are drawn without antialiasing.
const TextSample kTexts[] = {
    {kNormalFontVeryBig, kLeftText, true, "Loudness -23.0"},
    {kNormalFontBig, kCenterText, true, "LUFS 14 px"},
    {kNormalFont, kRightText, true, "v2.8.7 "},
    {kNormalFontSmall, kLeftText, false, "aliased 11 px"},
    {kNormalFontSmaller, kCenterText, true, "-40.0dB"},
    {kNormalFontVerySmall, kRightText, false, "9 px"},
};
} // namespace

CDrawingSampler::CDrawingSampler(const CRect& size, CBitmap* picture)
    : CView(size), picture(picture)
{
    // The view takes its own reference, which the destructor gives back. A null picture is
    // allowed; drawFills then skips the picture.
    if (picture)
        picture->remember();
}

CDrawingSampler::~CDrawingSampler()
{
    if (picture)
        picture->forget();
}

void CDrawingSampler::draw(CDrawContext* context)
{
    // Every section is placed relative to the view's top-left corner, so moving the view moves the
    // whole drawing.
    const CPoint origin = size.getTopLeft();
    // The same shapes are drawn twice, 48 pixels apart: first aliased, then antialiased. This lets
    // a painter's two modes be compared shape by shape.
    drawShapes(context, origin + CPoint(4, 4), kAliasing);
    drawShapes(context, origin + CPoint(4, 52), kAntiAliasing);
    drawFills(context, origin + CPoint(150, 4));
    drawTexts(context, origin + CPoint(260, 2));
    // The view is marked clean once everything is drawn.
    setDirty(false);
}

// Lines solid, dashed and thick, an outlined and a filled rectangle, ellipses, an arc, a
// pie, a polygon and single points.
void CDrawingSampler::drawShapes(CDrawContext* context, const CPoint& origin, CDrawMode mode)
{
    // The mode is set on each call, so the second pass does not inherit the first pass's mode.
    context->setDrawMode(mode);
    context->setLineStyle(kLineSolid);
    context->setLineWidth(1);
    context->setFrameColor(kLime);
    context->moveTo(origin);
    context->lineTo(origin + CPoint(40, 0));
    context->moveTo(origin + CPoint(0, 4));
    context->lineTo(origin + CPoint(40, 20));
    // Only the third line is dashed; the style goes back to solid before the thick line.
    context->setLineStyle(kLineOnOffDash);
    context->moveTo(origin + CPoint(0, 24));
    context->lineTo(origin + CPoint(40, 24));
    context->setLineStyle(kLineSolid);
    // A 3-pixel amber line. The width returns to 1 before the rectangles, so their outlines are
    // one pixel wide.
    context->setLineWidth(3);
    context->setFrameColor(kAmber);
    context->moveTo(origin + CPoint(0, 32));
    context->lineTo(origin + CPoint(40, 40));
    context->setLineWidth(1);
    context->setFillColor(kSky);
    // The frame colour is still amber here, so this rectangle has a sky fill with an amber
    // outline.
    context->drawRect(CRect(origin + CPoint(48, 0), CPoint(20, 14)), kDrawFilledAndStroked);
    context->drawRect(CRect(origin + CPoint(48, 20), CPoint(20, 14)), kDrawStroked);
    context->drawEllipse(CRect(origin + CPoint(74, 0), CPoint(22, 16)), kDrawFilled);
    context->drawEllipse(CRect(origin + CPoint(74, 20), CPoint(22, 22)), kDrawStroked);
    // The first arc is only stroked. The second is filled, which makes a pie slice.
    context->drawArc(CRect(origin + CPoint(100, 0), CPoint(20, 20)), 200, 340, kDrawStroked);
    context->drawArc(CRect(origin + CPoint(100, 22), CPoint(20, 20)), 30, 300, kDrawFilled);
    // The last edge, from (136, 40) back to (124, 2), crosses the second edge. The polygon
    // therefore intersects itself, and its fill shows how a painter treats an overlapping region.
    const CPoint corners[] = {origin + CPoint(124, 2), origin + CPoint(140, 10),
                              origin + CPoint(128, 30), origin + CPoint(136, 40)};
    context->drawPolygon(corners, 4, kDrawFilledAndStroked);
    // Five single points on row 44, three pixels apart, from x + 2 to x + 14.
    for (int i = 0; i < 5; i++)
        context->drawPoint(origin + CPoint(2 + 3 * i, 44), kAmber);
}

// A gradient over a path, a rounded rectangle, a cleared hole and the picture half through.
void CDrawingSampler::drawFills(CDrawContext* context, const CPoint& origin)
{
    // Fills are always antialiased, whatever mode the shape pass left behind.
    context->setDrawMode(kAntiAliasing);
    CGraphicsPath* bar = context->createGraphicsPath();
    bar->addRect(CRect(origin, CPoint(16, 80)));
    CGradient* gradient = bar->createGradient(0.2, 0.8, kLime, kAmber);
    // The gradient runs down the 80-pixel-high bar, from its top edge to its bottom edge.
    context->fillLinearGradient(bar, *gradient, origin, origin + CPoint(0, 80));
    // The gradient and the path are created above, and both are released once the fill is done.
    gradient->forget();
    bar->forget();
    CGraphicsPath* rounded =
        context->createRoundRectGraphicsPath(CRect(origin + CPoint(22, 0), CPoint(40, 24)), 6);
    context->setFillColor(kGrey);
    context->drawGraphicsPath(rounded, CDrawContext::kPathFilled);
    context->setFrameColor(kSky);
    context->drawGraphicsPath(rounded, CDrawContext::kPathStroked);
    rounded->forget();
    // The cleared 10×8 hole (x 30 to 40, y 6 to 14) lies inside the rounded rectangle (x 22 to 62,
    // y 0 to 24). The clear is therefore visible against the grey fill.
    context->clearRect(CRect(origin + CPoint(30, 6), CPoint(10, 8)));
    if (picture)
        picture->draw(context, CRect(origin + CPoint(22, 30), CPoint(18, 18)), CPoint(0, 18),
                      0.5f);
    // The global alpha goes back to 1 after the rectangle, so the texts drawn next are opaque.
    context->setGlobalAlpha(0.5f);
    context->setFillColor(kSky);
    context->drawRect(CRect(origin + CPoint(46, 30), CPoint(40, 20)), kDrawFilled);
    context->setGlobalAlpha(1.f);
}

void CDrawingSampler::drawTexts(CDrawContext* context, const CPoint& origin)
{
    CPoint at = origin;
    for (const TextSample& sample : kTexts)
    {
        // Each row is 4 pixels taller than its font size, and the next row starts below it. A font
        // of size 14 gets an 18-pixel row.
        const CCoord height = sample.font->getSize() + 4;
        context->setFont(sample.font);
        // Antialiased rows are lime and aliased rows are amber, so the two kinds can be told apart
        // in the output.
        context->setFontColor(sample.antialias ? kLime : kAmber);
        context->drawString(sample.text, CRect(at, CPoint(140, height)), sample.align,
                            sample.antialias);
        at.y += height;
    }
}

// RecordingDrawContext: a draw context that keeps every primitive as a DrawOp, for tests
// and for the painters that turn the same list into pixels.
#include "vstgui/recordingdrawcontext.h"

#include "vstgui/bitmap.h"

#include <cstdio>
#include <sstream>

namespace
{
// Formats with %g, six significant digits and no trailing zeros: 12 gives "12", 0.5 gives "0.5"
// and 1234567 gives "1.23457e+06".
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string point(const CPoint& p)
{
    return "(" + number(p.x) + "," + number(p.y) + ")";
}

std::string rect(const CRect& r)
{
    return "(" + number(r.left) + "," + number(r.top) + "," + number(r.right) + "," +
           number(r.bottom) + ")";
}

// Components as decimal numbers in red, green, blue, alpha order, for example "255,0,0,255".
std::string color(const CColor& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) +
           "," + std::to_string(c.alpha);
}

const char* styleName(CDrawStyle style)
{
    // Any style other than filled or filled+stroked prints as stroked.
    switch (style)
    {
    case kDrawFilled:
        return "filled";
    case kDrawFilledAndStroked:
        return "filled+stroked";
    default:
        return "stroked";
    }
}

const char* alignName(CHoriTxtAlign align)
{
    // Any alignment other than left or right prints as center.
    switch (align)
    {
    case kLeftText:
        return "left";
    case kRightText:
        return "right";
    default:
        return "center";
    }
}

std::string stroke(const DrawOp& op)
{
    return " frame=" + color(op.frameColor) + " w=" + number(op.lineWidth) +
           (op.dashed ? " dash" : "");
}

// The colours and line of a shape, as far as its style uses them.
std::string shapeStyle(const DrawOp& op)
{
    // Stroked shapes omit the fill colour and filled ones omit the frame colour and width, so a
    // filled rect gives " filled fill=0,0,0,255".
    std::string text = std::string(" ") + styleName(op.style);
    if (op.style != kDrawStroked)
        text += " fill=" + color(op.fillColor);
    if (op.style != kDrawFilled)
        text += stroke(op);
    return text;
}

std::string pathRects(const DrawOp& op)
{
    std::string text = " rects=";
    for (const CGraphicsPath::Element& element : op.path)
        text += rect(element.rect) + (element.radius != 0 ? "r" + number(element.radius) : "");
    return text;
}

std::string shapeBody(const DrawOp& op)
{
    // describe handles Text and Bitmap before calling this, so from describe the default case is
    // reached only by GradientFill.
    switch (op.kind)
    {
    case DrawOp::Line:
        // Reads the two points that lineTo stores.
        return "line " + point(op.points[0]) + "-" + point(op.points[1]) + stroke(op);
    case DrawOp::Polygon:
    {
        std::string text = "polygon";
        for (const CPoint& p : op.points)
            text += " " + point(p);
        return text + shapeStyle(op);
    }
    case DrawOp::Rect:
        return "rect " + rect(op.rect) + shapeStyle(op);
    case DrawOp::Ellipse:
        return "ellipse " + rect(op.rect) + shapeStyle(op);
    case DrawOp::Arc:
        return "arc " + rect(op.rect) + " from=" + number(op.startDegrees) +
               " to=" + number(op.endDegrees) + shapeStyle(op);
    case DrawOp::Point:
        // drawPoint keeps the point's colour in frameColor.
        return "point " + point(op.points[0]) + " color=" + color(op.frameColor);
    case DrawOp::Clear:
        return "clear " + rect(op.rect);
    case DrawOp::PathFill:
        return std::string("path ") +
               (op.pathMode == CDrawContext::kPathStroked ? "stroked" : "filled") +
               pathRects(op) +
               (op.pathMode == CDrawContext::kPathStroked ? stroke(op)
                                                          : " fill=" + color(op.fillColor));
    default:
        // Prints the two stops that fillLinearGradient keeps.
        return "gradient" + pathRects(op) + " from=" + point(op.gradient.start) +
               " to=" + point(op.gradient.end) + " stops=" +
               number(op.gradient.stops[0].position) + ":" + color(op.gradient.stops[0].color) +
               "/" + number(op.gradient.stops[1].position) + ":" +
               color(op.gradient.stops[1].color);
    }
}
} // namespace

CPoint textOrigin(const CRect& rect, CHoriTxtAlign align, CCoord textWidth, CCoord fontSize,
                  CCoord ascent, CCoord lineHeight)
{
    CCoord x = rect.left;
    // Left alignment keeps rect.left. Centring truncates to a whole coordinate: for rect
    // (0,0,100,20) and a text 31 wide, 0+50-15.5 = 34.5 gives an x of 34.
    if (align == kRightText)
        x = rect.right - textWidth;
    else if (align == kCenterText)
        x = static_cast<int>(rect.left + rect.getWidth() / 2 - textWidth / 2);
    // The bottom row of a text cell centred on the rectangle, then up to the baseline.
    CCoord cellBottom = rect.bottom - (rect.getHeight() / 2 - fontSize / 2) - 1;
    // With rect (0,0,100,20), fontSize 12, ascent 10 and lineHeight 14, cellBottom is 20-(10-6)-1
    // = 15 and the baseline is at 15+1-14+10 = 12.
    return CPoint(x, cellBottom + 1 - lineHeight + ascent);
}

RecordingDrawContext::RecordingDrawContext(const CRect& surface) : CDrawContext(surface) {}

DrawOp& RecordingDrawContext::record(DrawOp::Kind kind)
{
    // Each op starts with a snapshot of the context's current state, so state changes made later
    // do not alter ops already recorded.
    const State& s = getState();
    DrawOp op{};
    op.kind = kind;
    op.view = getCurrentView();
    // Stroked by default; the drawing calls that take a style overwrite it.
    op.style = kDrawStroked;
    op.frameColor = s.frameColor;
    op.fillColor = s.fillColor;
    op.fontColor = s.fontColor;
    op.lineWidth = s.lineWidth;
    op.dashed = s.lineStyle.isDashed();
    op.drawMode = s.drawMode;
    op.clip = s.clip;
    op.globalAlpha = s.globalAlpha;
    // Full opacity unless drawBitmap sets its own alpha.
    op.alpha = 1.f;
    recorded.push_back(op);
    // The reference points into the vector and the next push_back may invalidate it, so callers
    // fill it in before anything else is recorded.
    return recorded.back();
}

void RecordingDrawContext::lineTo(const CPoint& point)
{
    // Draws from the pen and then moves the pen to the end point, so successive lineTo calls chain
    // into a polyline.
    record(DrawOp::Line).points = {getPenPosition(), point};
    moveTo(point);
}

void RecordingDrawContext::drawPolygon(const CPoint* points, int32_t numberOfPoints,
                                       const CDrawStyle drawStyle)
{
    // A zero or negative count records nothing.
    if (numberOfPoints <= 0)
        return;
    DrawOp& op = record(DrawOp::Polygon);
    op.points.assign(points, points + numberOfPoints);
    op.style = drawStyle;
}

void RecordingDrawContext::drawRect(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawOp& op = record(DrawOp::Rect);
    op.rect = rect;
    op.style = drawStyle;
}

void RecordingDrawContext::drawArc(const CRect& rect, float startDegrees, float endDegrees,
                                   const CDrawStyle drawStyle)
{
    DrawOp& op = record(DrawOp::Arc);
    op.rect = rect;
    op.startDegrees = startDegrees;
    op.endDegrees = endDegrees;
    op.style = drawStyle;
}

void RecordingDrawContext::drawEllipse(const CRect& rect, const CDrawStyle drawStyle)
{
    DrawOp& op = record(DrawOp::Ellipse);
    op.rect = rect;
    op.style = drawStyle;
}

void RecordingDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    DrawOp& op = record(DrawOp::Point);
    op.points = {point};
    // The point's own colour replaces the state's frame colour.
    op.frameColor = color;
}

void RecordingDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset,
                                      float alpha)
{
    // A null bitmap records nothing.
    if (!bitmap)
        return;
    DrawOp& op = record(DrawOp::Bitmap);
    op.rect = dest;
    op.bitmapName = bitmap->getName();
    // Keeps the pointer and size that getPngData and getPngSize return, not a copy of the bytes.
    op.bitmapPng = bitmap->getPngData();
    op.bitmapPngSize = bitmap->getPngSize();
    op.bitmapOffset = offset;
    op.alpha = alpha;
}

void RecordingDrawContext::clearRect(const CRect& rect)
{
    record(DrawOp::Clear).rect = rect;
}

void RecordingDrawContext::drawString(const char* string, const CRect& rect,
                                      const CHoriTxtAlign hAlign, bool antialias)
{
    // A null string records nothing; an empty string is still recorded.
    if (!string)
        return;
    const State& s = getState();
    CCoord ascent = 0;
    CCoord lineHeight = 0;
    // The ascent and line height of the current font place the baseline through textOrigin below.
    getFontMetrics().lineMetrics(s.font->getName(), s.fontSize, s.fontStyle, ascent, lineHeight);
    CCoord width = getStringWidth(string);
    DrawOp& op = record(DrawOp::Text);
    op.rect = rect;
    op.text = string;
    op.align = hAlign;
    op.antialias = antialias;
    op.font = {s.font->getName(), s.fontSize, s.fontStyle};
    // The box places the text but does not clip it: a taller font may stand out of it as far
    // as the current clip allows.
    op.points = {textOrigin(rect, hAlign, width, s.fontSize, ascent, lineHeight)};
}

void RecordingDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode,
                                            CGraphicsTransform*)
{
    if (!path)
        return;
    DrawOp& op = record(DrawOp::PathFill);
    op.path = path->getElements();
    op.pathMode = mode;
}

void RecordingDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                              const CPoint& startPoint, const CPoint& endPoint,
                                              bool evenOdd, CGraphicsTransform*)
{
    if (!path)
        return;
    DrawOp& op = record(DrawOp::GradientFill);
    op.path = path->getElements();
    op.pathMode = evenOdd ? kPathFilledEvenOdd : kPathFilled;
    // Only the gradient's first two stops are kept; the even-odd flag is carried in pathMode.
    op.gradient = {startPoint, endPoint, {gradient.getStop(0), gradient.getStop(1)}};
}

// Returns copies, in recording order.
std::vector<DrawOp> RecordingDrawContext::ops(DrawOp::Kind kind) const
{
    std::vector<DrawOp> matching;
    for (const DrawOp& op : recorded)
        if (op.kind == kind)
            matching.push_back(op);
    return matching;
}

std::vector<DrawOp> RecordingDrawContext::opsOf(const CView* view) const
{
    std::vector<DrawOp> matching;
    for (const DrawOp& op : recorded)
        if (op.view == view)
            matching.push_back(op);
    return matching;
}

std::vector<std::string> RecordingDrawContext::texts() const
{
    std::vector<std::string> shown;
    for (const DrawOp& op : recorded)
        if (op.kind == DrawOp::Text)
            shown.push_back(op.text);
    return shown;
}

// The pointer points into the recorded list, so clear or the next recorded op can invalidate it.
const DrawOp* RecordingDrawContext::findText(const std::string& text) const
{
    for (const DrawOp& op : recorded)
        if (op.kind == DrawOp::Text && op.text == text)
            return &op;
    return nullptr;
}

std::vector<DrawOp> RecordingDrawContext::lines(const CColor& color) const
{
    std::vector<DrawOp> matching;
    for (const DrawOp& op : recorded)
        if (op.kind == DrawOp::Line && op.frameColor == color)
            matching.push_back(op);
    return matching;
}

// Each op becomes one line: a body for its kind, then " global=" only when globalAlpha differs
// from 1, and always the clip last, for example "rect (0,0,10,10) filled fill=0,0,0,255 aliased
// clip=(0,0,100,100)".
std::string RecordingDrawContext::describe(const DrawOp& op)
{
    std::string line;
    if (op.kind == DrawOp::Text)
    {
        // The font style number is added only when it is nonzero; antialias prints as aa or
        // aliased.
        line = "text \"" + op.text + "\" rect=" + rect(op.rect) + " align=" +
               alignName(op.align) + " font=" + op.font.name + "/" + number(op.font.size) +
               (op.font.style ? "/" + std::to_string(op.font.style) : "") +
               " color=" + color(op.fontColor) + (op.antialias ? " aa" : " aliased") +
               " at=" + point(op.points[0]);
    }
    else if (op.kind == DrawOp::Bitmap)
    {
        line = "bitmap \"" + op.bitmapName + "\" dest=" + rect(op.rect) +
               " offset=" + point(op.bitmapOffset) + " alpha=" + number(op.alpha);
    }
    else
    {
        // Shapes report their draw mode; text and bitmaps do not.
        line = shapeBody(op) + (op.drawMode == kAntiAliasing ? " aa" : " aliased");
    }
    if (op.globalAlpha != 1.f)
        line += " global=" + number(op.globalAlpha);
    return line + " clip=" + rect(op.clip);
}

std::string RecordingDrawContext::dump() const
{
    std::ostringstream text;
    // One line per op, each ending in a newline, in recording order.
    for (const DrawOp& op : recorded)
        text << describe(op) << "\n";
    return text.str();
}

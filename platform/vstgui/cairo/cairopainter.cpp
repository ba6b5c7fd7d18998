// CairoPainter: turns the recorded drawing of a frame into pixels with cairo.
#include "vstgui/cairo/cairopainter.h"

#include "vstgui/cairo/cairofontmetrics.h"
#include "vstgui/framepainting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Channels are 0-255 bytes scaled to cairo's 0-1 range, and globalAlpha multiplies the colour's
// own alpha: alpha 128 with globalAlpha 0.5 gives about 0.25.
void setColor(cairo_t* cr, const CColor& color, float globalAlpha)
{
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0 * globalAlpha);
}

void clipTo(cairo_t* cr, CRect rect)
{
    // Normalizing swaps reversed edges, so the width and height passed on are never negative.
    rect.normalize();
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    // This intersects with the current clip, and the callers' cairo_save/cairo_restore keep it
    // from outliving one op.
    cairo_clip(cr);
}

void setStroke(cairo_t* cr, const DrawOp& op)
{
    cairo_set_line_width(cr, op.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    static const double kOnOff[] = {1, 1};
    // Dashes alternate one unit on and one off, and a count of 0 turns dashing off.
    cairo_set_dash(cr, kOnOff, op.dashed ? 2 : 0, 0);
    setColor(cr, op.frameColor, op.globalAlpha);
}

void drawLine(cairo_t* cr, const DrawOp& op)
{
    setStroke(cr, op);
    // The 0.5 puts the line on pixel centres: a 1-wide line from (2, 3) to (10, 3) covers exactly
    // pixel row 3 rather than half of rows 2 and 3.
    cairo_move_to(cr, op.points[0].x + 0.5, op.points[0].y + 0.5);
    cairo_line_to(cr, op.points[1].x + 0.5, op.points[1].y + 0.5);
    cairo_stroke(cr);
}

void drawRect(cairo_t* cr, const DrawOp& op)
{
    CRect r = op.rect;
    r.normalize();
    // A style may fill, stroke or both, and the fill comes first so that the outline lies over it.
    if (styleFills(op.style))
    {
        setColor(cr, op.fillColor, op.globalAlpha);
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        cairo_fill(cr);
    }
    if (styleStrokes(op.style))
    {
        setStroke(cr, op);
        // Insetting by half a pixel and shrinking by one puts a 1-wide outline of a 10 by 10 rect
        // at 0 on the pixels 0 to 9, inside the filled area.
        cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.getWidth() - 1, r.getHeight() - 1);
        cairo_stroke(cr);
    }
}

// An ellipse or an arc of one inside the box (l, t, w - 1, h - 1), or the pie of the arc
// from the centre; the line width stays round because the stroke comes after the scaling is
// undone.
void ellipsePath(cairo_t* cr, const CRect& box, double startRadians, double endRadians,
                 bool pie = false)
{
    CRect r = box;
    r.normalize();
    // Subtracting one matches the inset outline of drawRect, and the result is clamped at 0 for
    // boxes one pixel wide or less.
    const double w = std::max(r.getWidth() - 1, 0.0);
    const double h = std::max(r.getHeight() - 1, 0.0);
    cairo_save(cr);
    // For an 11 by 11 box at (0, 0), w and h are 10, so the centre lands at (5, 5) with radii of
    // 5.
    cairo_translate(cr, r.left + w / 2, r.top + h / 2);
    // Scaling the unit circle gives the ellipse, and the 1e-9 floor keeps a flat box from
    // producing a zero, singular scale.
    cairo_scale(cr, std::max(w / 2, 1e-9), std::max(h / 2, 1e-9));
    // A pie starts at the centre, so the arc and the closing line form a wedge; otherwise a new
    // sub-path keeps the arc from being joined by a line to an earlier point.
    if (pie)
        cairo_move_to(cr, 0, 0);
    else
        cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, startRadians, endRadians);
    // Restoring keeps the path already built and returns only the transform.
    cairo_restore(cr);
}

void drawEllipseOrArc(cairo_t* cr, const DrawOp& op)
{
    double start = 0;
    double end = 2 * kPi;
    if (op.kind == DrawOp::Arc)
    {
        // Degrees become radians, so 90 becomes kPi / 2, and in this y-down space cairo's angles
        // turn clockwise from the positive x axis.
        start = op.startDegrees * kPi / 180;
        end = op.endDegrees * kPi / 180;
    }
    if (styleFills(op.style))
    {
        ellipsePath(cr, op.rect, start, end, op.kind == DrawOp::Arc);
        // Closing returns to the arc's start, or to the centre for a pie.
        cairo_close_path(cr);
        setColor(cr, op.fillColor, op.globalAlpha);
        cairo_fill(cr);
    }
    if (styleStrokes(op.style))
    {
        // The fill consumed the earlier path, so the outline is rebuilt without the pie's centre
        // and strokes only the curve.
        ellipsePath(cr, op.rect, start, end);
        setStroke(cr, op);
        cairo_stroke(cr);
    }
}

void polygonPath(cairo_t* cr, const std::vector<CPoint>& points, double shift)
{
    // points[0] is read without a check, so the op carries at least one point. A shift of 0.5 puts
    // stroked outlines on pixel centres, while fills use shift 0.
    cairo_move_to(cr, points[0].x + shift, points[0].y + shift);
    for (size_t i = 1; i < points.size(); i++)
        cairo_line_to(cr, points[i].x + shift, points[i].y + shift);
    cairo_close_path(cr);
}

void drawPolygon(cairo_t* cr, const DrawOp& op)
{
    if (styleFills(op.style))
    {
        polygonPath(cr, op.points, 0);
        setColor(cr, op.fillColor, op.globalAlpha);
        cairo_fill(cr);
    }
    if (styleStrokes(op.style))
    {
        polygonPath(cr, op.points, 0.5);
        setStroke(cr, op);
        cairo_stroke(cr);
    }
}

void roundRectPath(cairo_t* cr, const CGraphicsPath::Element& element)
{
    CRect r = element.rect;
    r.normalize();
    // The radius is capped at half the smaller side, so radius 10 on a 12 by 30 rect becomes 6.
    const double radius = std::min({element.radius, r.getWidth() / 2, r.getHeight() / 2});
    // A zero or negative radius, which an empty rect also gives, yields a plain rectangle.
    if (radius <= 0)
    {
        cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
        return;
    }
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right, one quarter turn each, and cairo's joining
    // lines form the straight sides, the same direction that cairo_rectangle uses.
    cairo_arc(cr, r.right - radius, r.top + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0, kPi / 2);
    cairo_arc(cr, r.left + radius, r.bottom - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, r.left + radius, r.top + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void drawPath(cairo_t* cr, const DrawOp& op)
{
    // All elements go into one path, so the fill rule decides how overlapping shapes combine.
    for (const CGraphicsPath::Element& element : op.path)
        roundRectPath(cr, element);
    // With even-odd, a rect inside another is left as a hole; with winding, both are filled
    // because every sub-path runs the same way.
    cairo_set_fill_rule(cr, op.pathMode == CDrawContext::kPathFilledEvenOdd
                                ? CAIRO_FILL_RULE_EVEN_ODD
                                : CAIRO_FILL_RULE_WINDING);
    if (op.kind == DrawOp::GradientFill)
    {
        const DrawOp::Gradient& g = op.gradient;
        cairo_pattern_t* pattern =
            cairo_pattern_create_linear(g.start.x, g.start.y, g.end.x, g.end.y);
        for (const CGradient::Stop& stop : g.stops)
            cairo_pattern_add_color_stop_rgba(pattern, stop.position, stop.color.red / 255.0,
                                              stop.color.green / 255.0, stop.color.blue / 255.0,
                                              stop.color.alpha / 255.0 * op.globalAlpha);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
    }
    else if (op.pathMode == CDrawContext::kPathStroked)
    {
        setStroke(cr, op);
        cairo_stroke(cr);
    }
    else
    {
        setColor(cr, op.fillColor, op.globalAlpha);
        cairo_fill(cr);
    }
}

void drawText(cairo_t* cr, const DrawOp& op)
{
    CairoFontMetrics::selectFont(cr, op.font.name.c_str(), op.font.size, op.font.style);
    // Glyph antialiasing follows the op's antialias flag, apart from the drawMode setting that
    // replayOne applies to shapes.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, op.antialias ? CAIRO_ANTIALIAS_GRAY
                                                           : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    setColor(cr, op.fontColor, op.globalAlpha);
    // The point is where cairo_show_text puts the text's origin on the baseline.
    cairo_move_to(cr, op.points[0].x, op.points[0].y);
    cairo_show_text(cr, op.text.c_str());
}

void drawPoint(cairo_t* cr, const DrawOp& op)
{
    setColor(cr, op.frameColor, op.globalAlpha);
    // A point fills the single pixel whose top-left corner is the point, with no half-pixel shift.
    cairo_rectangle(cr, op.points[0].x, op.points[0].y, 1, 1);
    cairo_fill(cr);
}

void clearRect(cairo_t* cr, const DrawOp& op)
{
    CRect r = op.rect;
    r.normalize();
    // CLEAR makes the pixels fully transparent whatever the source is, and replayOne's
    // cairo_restore resets the operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_fill(cr);
}

struct PngReader
{
    const unsigned char* data;
    size_t size;
    // The count of bytes already handed to cairo, which never exceeds size.
    size_t position;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length)
{
    PngReader* reader = static_cast<PngReader*>(closure);
    // A request longer than what remains fails the whole decode, and since position never passes
    // size the subtraction cannot wrap.
    if (reader->size - reader->position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

CairoPainter::~CairoPainter()
{
    // Failed decodes are cached as null, so only real surfaces are destroyed.
    for (auto& entry : pictures)
        if (entry.second)
            cairo_surface_destroy(entry.second);
}

cairo_surface_t* CairoPainter::picture(const DrawOp& op)
{
    if (!op.bitmapPng)
        return nullptr;
    // The cache is keyed by the address of the encoded bytes, so a bitmap drawn often is decoded
    // once, and a failed decode is remembered and not tried again.
    auto found = pictures.find(op.bitmapPng);
    if (found != pictures.end())
        return found->second;
    PngReader reader{op.bitmapPng, op.bitmapPngSize, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &reader);
    // On failure cairo hands back an error surface rather than null, so it is destroyed and null
    // is stored.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    pictures[op.bitmapPng] = surface;
    return surface;
}

void CairoPainter::drawBitmap(cairo_t* cr, const DrawOp& op)
{
    cairo_surface_t* surface = picture(op);
    if (!surface)
        return;
    clipTo(cr, op.rect);
    // Placing the picture this way puts the point bitmapOffset of the picture on the rect's
    // top-left corner: with rect top 40 and offset y 20, the picture starts at y 20 and shows its
    // rows from row 20 down.
    cairo_set_source_surface(cr, surface, op.rect.left - op.bitmapOffset.x,
                             op.rect.top - op.bitmapOffset.y);
    // The op's alpha and globalAlpha multiply.
    cairo_paint_with_alpha(cr, op.alpha * op.globalAlpha);
}

void CairoPainter::replayOne(cairo_t* cr, const DrawOp& op)
{
    // Each op runs between save and restore, so its clip, antialias, operator, dash and source
    // never reach the next op.
    cairo_save(cr);
    clipTo(cr, op.clip);
    cairo_set_antialias(cr, op.drawMode == kAntiAliasing ? CAIRO_ANTIALIAS_GRAY
                                                         : CAIRO_ANTIALIAS_NONE);
    // A kind with no case draws nothing, apart from the clip and antialias settings that the
    // restore undoes.
    switch (op.kind)
    {
    case DrawOp::Line:
        drawLine(cr, op);
        break;
    case DrawOp::Rect:
        drawRect(cr, op);
        break;
    case DrawOp::Ellipse:
    case DrawOp::Arc:
        drawEllipseOrArc(cr, op);
        break;
    case DrawOp::Polygon:
        drawPolygon(cr, op);
        break;
    case DrawOp::Point:
        drawPoint(cr, op);
        break;
    case DrawOp::Text:
        drawText(cr, op);
        break;
    case DrawOp::Bitmap:
        drawBitmap(cr, op);
        break;
    case DrawOp::Clear:
        clearRect(cr, op);
        break;
    case DrawOp::PathFill:
    case DrawOp::GradientFill:
        drawPath(cr, op);
        break;
    }
    cairo_restore(cr);
}

void CairoPainter::replay(cairo_t* cr, const std::vector<DrawOp>& ops)
{
    for (const DrawOp& op : ops)
        replayOne(cr, op);
}

void CairoPainter::paintRegion(cairo_t* cr, CFrame* frame, const CRect& region)
{
    // The region goes through frameArea, and an empty result paints nothing.
    const CRect area = frameArea(frame, region);
    if (area.isEmpty())
        return;
    cairo_save(cr);
    clipTo(cr, area);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // Ops are replayed in recorded order, so later ones draw over earlier ones, each with its own
    // clip.
    replay(cr, recordFrameArea(frame, area));
}

cairo_surface_t* renderFrame(CFrame* frame)
{
    const CRect size = frame->getViewSize();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, int(size.getWidth())),
                                   std::max(1, int(size.getHeight())));
    cairo_t* cr = cairo_create(surface);
    // This is a fresh painter, so pictures are decoded again here and freed when it leaves scope.
    CairoPainter painter;
    painter.paintRegion(cr, frame, size);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool writeFramePng(CFrame* frame, const char* path)
{
    cairo_surface_t* surface = renderFrame(frame);
    // The image is destroyed whether or not the write succeeded.
    const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

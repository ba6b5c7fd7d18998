// Canvas: a cairo image with the drawing helpers every picture of the artwork shares.
#include "canvas.h"

#include <cmath>

namespace artwork
{
namespace
{
// This converts clockwise-from-up degrees to cairo's angle, which runs clockwise from the right
// because y points down. For example 0 gives -π/2 (up), 90 gives 0 (right) and 180 gives π/2
// (down).
double radians(double degreesFromUp)
{
    return (degreesFromUp - 90.0) * kPi / 180.0;
}

void setColour(cairo_t* cr, const Colour& colour)
{
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, const Colour& colour)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red, colour.green, colour.blue,
                                      colour.alpha);
}

// This takes ownership of the pattern. It fills and clears the current path, then destroys the
// pattern, which cairo still holds while it is the source.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern)
{
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}
} // namespace

// Example: cx 40, radius 10 and 90 degrees give 50, the point straight right of centre.
double dialX(double cx, double radius, double degrees)
{
    return cx + radius * std::cos(radians(degrees));
}

double dialY(double cy, double radius, double degrees)
{
    return cy + radius * std::sin(radians(degrees));
}

// Members start in declaration order, so the surface exists before cairo_create uses it. The
// context must stay declared after the surface.
Canvas::Canvas(int width, int height)
    : surfaceWidth(width), surfaceHeight(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface))
{
    // Fixed text rendering, whatever the machine's font configuration says.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas()
{
    // The context goes first, then the surface it draws on. Copying is deleted, so each is
    // destroyed once.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

bool Canvas::writePng(const std::string& path) const
{
    // Flushing pushes pending drawing into the image before it is saved. Any cairo status but
    // success gives false.
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Canvas::roundedPath(const Box& box, double radius) const
{
    // Corners are clamped to half the shorter side, so a 5-pixel-high box asked for 3.5 gets 2.5
    // and the arcs still meet. The new sub-path keeps any earlier current point from being joined
    // by a line.
    const double r = std::fmin(radius, std::fmin(box.width(), box.height()) * 0.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.right - r, box.top + r, r, -kPi / 2, 0);
    cairo_arc(cr, box.right - r, box.bottom - r, r, 0, kPi / 2);
    cairo_arc(cr, box.left + r, box.bottom - r, r, kPi / 2, kPi);
    cairo_arc(cr, box.left + r, box.top + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Canvas::fill(const Colour& colour) const
{
    setColour(cr, colour);
    cairo_fill(cr);
}

void Canvas::fillVertical(double top, double bottom, const Colour& upper,
                          const Colour& lower) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(pattern, 0, upper);
    addStop(pattern, 1, lower);
    fillWith(cr, pattern);
}

void Canvas::fillRadial(double cx, double cy, double radius, const Colour& inner,
                        const Colour& outer) const
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(pattern, 0, inner);
    addStop(pattern, 1, outer);
    fillWith(cr, pattern);
}

void Canvas::stroke(const Colour& colour, double width) const
{
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Canvas::fillRounded(const Box& box, double radius, const Colour& upper,
                         const Colour& lower) const
{
    roundedPath(box, radius);
    fillVertical(box.top, box.bottom, upper, lower);
}

void Canvas::shadow(const Box& box, double radius, double spread, double strength) const
{
    // The spread is truncated to whole steps, and a spread under 1 draws nothing. Rings are drawn
    // largest first, each at strength/steps, so the layers pile up towards the box. For example,
    // spread 3 and strength 0.3 give three 0.1 layers.
    const int steps = static_cast<int>(spread);
    for (int i = steps; i >= 1; --i)
    {
        roundedPath(box.inset(-i), radius + i);
        fill(Colour::rgb(0, 0, 0, strength / steps));
    }
}

void Canvas::well(const Box& box, double radius, const Colour& upper, const Colour& lower) const
{
    // The lip: light below, dark above, one pixel outside the opening.
    roundedPath(box.inset(-1), radius + 1);
    // The opening is filled over this next, leaving only its one-pixel ring: dark above, light
    // below.
    fillVertical(box.top - 1, box.bottom + 1, Colour::rgb(0, 0, 0, 0.55),
                 Colour::rgb(255, 255, 255, 0.10));
    fillRounded(box, radius, upper, lower);
    cairo_save(cr);
    roundedPath(box, radius);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i)
    {
        // Clipped to the opening, each stroke shifted down 1 to 4 pixels leaves its top edge one
        // row further in. This shades four rows under the top edge, while the shifted bottom edges
        // fall outside the clip.
        roundedPath(box.moved(0, i + 1).inset(-0.5), radius);
        stroke(Colour::rgb(0, 0, 0, 0.16), 1.0);
    }
    cairo_restore(cr);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Colour& colour,
                  double width) const
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(colour, width);
}

void Canvas::circle(double cx, double cy, double radius) const
{
    // The new sub-path keeps the circle from being joined to an earlier point, so several circles
    // can be filled together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void Canvas::dialArc(double cx, double cy, double radius, double startDegrees,
                     double endDegrees) const
{
    cairo_new_sub_path(cr);
    // The arc is left open for stroking, and cairo runs it clockwise on screen.
    cairo_arc(cr, cx, cy, radius, radians(startDegrees), radians(endDegrees));
}

void Canvas::selectFont(const Font& font) const
{
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

double Canvas::textWidth(const char* text, const Font& font) const
{
    selectFont(font);
    cairo_text_extents_t extents;
    if (font.tracking == 0)
    {
        cairo_text_extents(cr, text, &extents);
        return extents.x_advance;
    }
    // Tracked text is set one (ASCII) character at a time.
    double width = 0;
    char glyph[2] = {0, 0};
    // Each character is measured alone. Tracking follows all but the last, so "AB" with tracking 2
    // measures advance(A) + 2 + advance(B).
    for (const char* c = text; *c != 0; ++c)
    {
        glyph[0] = *c;
        cairo_text_extents(cr, glyph, &extents);
        width += extents.x_advance + (c[1] != 0 ? font.tracking : 0.0);
    }
    return width;
}

void Canvas::text(const char* text, const Box& box, const Font& font, const Colour& colour,
                  Align align) const
{
    const double width = textWidth(text, font);
    cairo_text_extents_t capital;
    // textWidth has just selected the font, so "H" is measured in the same font as the text.
    cairo_text_extents(cr, "H", &capital);
    double x = box.left;
    if (align == Align::Centre)
        x = box.centreX() - width * 0.5;
    else if (align == Align::Right)
        x = box.right - width;
    // The capital's y_bearing is negative, so the capital's height is added to the box height. For
    // example, top 10, height 20 and capital 8 give round(10 + 14) = 24, so the capital spans 16
    // to 24 around the box's middle, 20.
    const double baseline = std::round(box.top + (box.height() - capital.y_bearing) * 0.5);
    setColour(cr, colour);
    cairo_move_to(cr, std::round(x), baseline);
    if (font.tracking == 0)
    {
        cairo_show_text(cr, text);
        return;
    }
    char glyph[2] = {0, 0};
    for (const char* c = text; *c != 0; ++c)
    {
        glyph[0] = *c;
        cairo_show_text(cr, glyph);
        // cairo_show_text has already advanced past the glyph. This adds the tracking, which also
        // runs after the last character, where nothing is drawn.
        cairo_rel_move_to(cr, font.tracking, 0);
    }
}
} // namespace artwork

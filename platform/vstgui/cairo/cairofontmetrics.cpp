// CairoFontMetrics: measures text with the fonts cairo draws it with, so that the recorded
// text positions are the painted ones.
#include "vstgui/cairo/cairofontmetrics.h"

CairoFontMetrics::~CairoFontMetrics()
{
    // Neither the context nor the surface exists until a measurement has run, and context() makes
    // both together.
    if (!cr)
        return;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

cairo_t* CairoFontMetrics::context()
{
    if (!cr)
    {
        // A 1 by 1 image is enough, because the context only selects fonts and queries extents and
        // never draws.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cr = cairo_create(surface);
    }
    return cr;
}

void CairoFontMetrics::selectFont(cairo_t* cr, const char* name, CCoord size, int32_t style)
{
    cairo_select_font_face(cr, name,
                           (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC
                                                 : CAIRO_FONT_SLANT_NORMAL,
                           (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD
                                               : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

CCoord CairoFontMetrics::stringWidth(const char* name, CCoord size, int32_t style,
                                     const char* text)
{
    // A null text measures 0 and takes neither cairo nor the lock.
    if (!text)
        return 0;
    // The lock covers the font selection as well as the query, since both change the one shared
    // context.
    const std::lock_guard<std::mutex> hold(measuring);
    selectFont(context(), name, size, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Returns the pen's advance, which is where a following glyph would start, not the width of
    // the inked part.
    return extents.x_advance;
}

void CairoFontMetrics::lineMetrics(const char* name, CCoord size, int32_t style,
                                   CCoord& ascent, CCoord& lineHeight)
{
    const std::lock_guard<std::mutex> hold(measuring);
    selectFont(context(), name, size, style);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    ascent = extents.ascent;
    // cairo's height is the recommended distance between baselines, which need not equal ascent
    // plus descent.
    lineHeight = extents.height;
}

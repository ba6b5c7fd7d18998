// CairoFontMetrics: measures text with the fonts cairo draws it with, so that the recorded
// text positions are the painted ones.
#pragma once

#include "vstgui/font.h"

#include <cairo.h>

#include <mutex>

class CairoFontMetrics : public IFontMetrics
{
public:
    CairoFontMetrics() = default;
    ~CairoFontMetrics() override;
    CairoFontMetrics(const CairoFontMetrics&) = delete;
    CairoFontMetrics& operator=(const CairoFontMetrics&) = delete;

    CCoord stringWidth(const char* name, CCoord size, int32_t style, const char* text) override;
    void lineMetrics(const char* name, CCoord size, int32_t style, CCoord& ascent,
                     CCoord& lineHeight) override;

    // Selects the face the painter selects for the same font.
    static void selectFont(cairo_t* cr, const char* name, CCoord size, int32_t style);

private:
    // Made at the first measurement: a library loaded without opening its editor never
    // touches cairo.
    cairo_t* context();

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // One library's editors may draw on several UI threads of a host at once, and they share
    // the one context.
    std::mutex measuring;
};

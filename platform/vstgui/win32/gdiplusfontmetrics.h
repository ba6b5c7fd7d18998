// GdiplusFontMetrics: the fonts GDI+ draws text with, measured the way they are drawn, so
// that the recorded text positions are the painted ones.
#pragma once

#include "vstgui/font.h"
#include "vstgui/win32/gdiplusapi.h"

#include <map>
#include <string>
#include <tuple>

class GdiplusFontMetrics : public IFontMetrics
{
public:
    // A font in pixel units, with its distance from the top of a text line to the baseline
    // and its line height.
    struct Face
    {
        gdiplus::FontPtr font;
        CCoord ascent;
        CCoord lineHeight;
    };

    // Only while GDI+ runs.
    GdiplusFontMetrics();
    ~GdiplusFontMetrics() override;
    GdiplusFontMetrics(const GdiplusFontMetrics&) = delete;
    GdiplusFontMetrics& operator=(const GdiplusFontMetrics&) = delete;

    CCoord stringWidth(const char* name, CCoord size, int32_t style, const char* text) override;
    void lineMetrics(const char* name, CCoord size, int32_t style, CCoord& ascent,
                     CCoord& lineHeight) override;

    // Made at the first use and kept; a family the system lacks is replaced by its sans
    // serif, for measuring and drawing alike. Null when there is no such font at all (a size
    // of 0, say).
    const Face* face(const char* name, CCoord size, int32_t style);
    // Text laid out without padding or wrapping, its trailing blanks counted, so that a
    // string starts at its origin and is as wide as its advance.
    gdiplus::GpStringFormat* layout() const { return format.get(); }
    // Grid-fitted, as measured; aliased text keeps the same advances.
    static gdiplus::TextRenderingHint renderingHint(bool antialias);

private:
    typedef std::tuple<std::string, CCoord, int32_t> Key;

    // The named family or the sans serif in its place, looked up once per name.
    gdiplus::GpFontFamily* familyFor(const std::string& name);

    std::map<std::string, gdiplus::FontFamilyPtr> families;
    std::map<Key, Face> faces;
    gdiplus::ImagePtr surface;
    gdiplus::GraphicsPtr measuring;
    gdiplus::StringFormatPtr format;
};

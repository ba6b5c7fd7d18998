// GdiplusFontMetrics: the fonts GDI+ draws text with, measured the way they are drawn, so
// that the recorded text positions are the painted ones.
#include "vstgui/win32/gdiplusfontmetrics.h"

#include "os/windowsapi.h"

using namespace gdiplus;

namespace
{
// Each style bit adds its own GDI+ flag, so bold with italic gives FontStyleBold | FontStyleItalic
// and no bits gives FontStyleRegular.
INT gdiplusStyle(int32_t style)
{
    INT result = FontStyleRegular;
    if (style & kBoldFace)
        result |= FontStyleBold;
    if (style & kItalicFace)
        result |= FontStyleItalic;
    if (style & kUnderlineFace)
        result |= FontStyleUnderline;
    return result;
}

// The face GDI's font mapper chooses for a sans serif of no name: one that exists.
std::wstring mappedSansSerif()
{
    // No face name is given, so GDI's mapper picks a variable-pitch Swiss family for the default
    // character set.
    LOGFONTW request = {};
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    WCHAR face[LF_FACESIZE] = {};
    HFONT font = CreateFontIndirectW(&request);
    // The font has to be selected into a DC before GetTextFaceW can report the face it was mapped
    // to.
    HDC context = CreateCompatibleDC(nullptr);
    // If either the font or the DC could not be made, face stays zeroed and the returned name is
    // empty.
    if (font && context)
    {
        const HGDIOBJ previous = SelectObject(context, font);
        GetTextFaceW(context, LF_FACESIZE, face);
        // The old object goes back into the DC before the DC and the font are deleted, so the font
        // is not still selected when DeleteObject runs.
        SelectObject(context, previous);
    }
    if (context)
        DeleteDC(context);
    if (font)
        DeleteObject(font);
    return face;
}

// The system's sans serif: GDI+'s generic one (Microsoft Sans Serif on Windows), else, where
// even that is missing (wine without its own fonts), the one GDI maps to.
FontFamilyPtr sansSerif()
{
    GpFontFamily* generic = nullptr;
    GpFontFamily* family = nullptr;
    // GDI+ keeps the generic family; a clone is ours to delete.
    if (GdipGetGenericFontFamilySansSerif(&generic) == Ok &&
        GdipCloneFontFamily(generic, &family) == Ok)
        return FontFamilyPtr(family);
    // Cleared so that, if creating the family from the mapped name fails as well, the owner
    // returned is empty.
    family = nullptr;
    GdipCreateFontFamilyFromName(mappedSansSerif().c_str(), nullptr, &family);
    return FontFamilyPtr(family);
}
} // namespace

GdiplusFontMetrics::GdiplusFontMetrics()
{
    GpBitmap* bitmap = nullptr;
    // A 1 x 1 bitmap whose only use is to give GDI+ a Graphics to measure on.
    GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
    surface.reset(bitmap);
    GpGraphics* graphics = nullptr;
    if (bitmap)
        GdipGetImageGraphicsContext(bitmap, &graphics);
    measuring.reset(graphics);
    // The antialiased hint is the one drawText sets for antialiased text, so widths from here
    // agree with that painting.
    if (graphics)
        GdipSetTextRenderingHint(graphics, renderingHint(true));
    GpStringFormat* typographic = nullptr;
    GpStringFormat* own = nullptr;
    // The shared typographic format is cloned before its flags change, so the copy GDI+ hands out
    // is left as it is; if either call fails, format stays empty.
    if (GdipStringFormatGetGenericTypographic(&typographic) == Ok &&
        GdipCloneStringFormat(typographic, &own) == Ok)
        GdipSetStringFormatFlags(own, StringFormatFlagsNoWrap | StringFormatFlagsNoClip |
                                          StringFormatFlagsMeasureTrailingSpaces);
    format.reset(own);
}

GdiplusFontMetrics::~GdiplusFontMetrics() = default;

TextRenderingHint GdiplusFontMetrics::renderingHint(bool antialias)
{
    return antialias ? TextRenderingHintAntiAliasGridFit
                     : TextRenderingHintSingleBitPerPixelGridFit;
}

const GdiplusFontMetrics::Face* GdiplusFontMetrics::face(const char* name, CCoord size,
                                                         int32_t style)
{
    // A null name becomes "", so null and "" share one cache entry.
    const Key key(name ? name : "", size, style);
    auto found = faces.find(key);
    // A failed earlier attempt stays cached as a Face with no font, so each key is tried once and
    // later calls return null at once.
    if (found != faces.end())
        return found->second.font ? &found->second : nullptr;
    // The entry is inserted before any GDI+ call, so each early return below leaves it behind as a
    // failure marker.
    Face& made = faces[key];
    // A size of 0 or less never looks up a family.
    GpFontFamily* family = size > 0 ? familyFor(std::get<0>(key)) : nullptr;
    if (!family)
        return nullptr;
    const INT gdiStyle = gdiplusStyle(style);
    GpFont* font = nullptr;
    UINT16 ascent = 0;
    UINT16 em = 0;
    UINT16 spacing = 0;
    if (GdipCreateFont(family, static_cast<REAL>(size), gdiStyle, UnitPixel, &font) == Ok &&
        GdipGetCellAscent(family, gdiStyle, &ascent) == Ok &&
        GdipGetEmHeight(family, gdiStyle, &em) == Ok &&
        GdipGetLineSpacing(family, gdiStyle, &spacing) == Ok && em > 0)
    {
        made.font.reset(font);
        // Design units are scaled to pixels: for size 16, em 2048 and cell ascent 1536, ascent is
        // 16 * 1536 / 2048 = 12.
        made.ascent = size * ascent / em;
        made.lineHeight = size * spacing / em;
    }
    else if (font)
        GdipDeleteFont(font);
    return made.font ? &made : nullptr;
}

GpFontFamily* GdiplusFontMetrics::familyFor(const std::string& name)
{
    auto found = families.find(name);
    if (found != families.end())
        return found->second.get();
    GpFontFamily* named = nullptr;
    FontFamilyPtr& made = families[name];
    if (GdipCreateFontFamilyFromName(widen(name.c_str()).c_str(), nullptr, &named) == Ok)
        made.reset(named);
    else
        made = sansSerif();
    return made.get();
}

CCoord GdiplusFontMetrics::stringWidth(const char* name, CCoord size, int32_t style,
                                       const char* text)
{
    const Face* found = face(name, size, style);
    const std::wstring wide = widen(text);
    // Width is 0 for a font that could not be made, for empty text or when there is no measuring
    // Graphics.
    if (!found || wide.empty() || !measuring)
        return 0;
    // A layout rectangle of zero size, together with the no-wrap format, lays the text out from
    // the origin with no bound.
    const RectF origin(0, 0, 0, 0);
    RectF box(0, 0, 0, 0);
    if (GdipMeasureString(measuring.get(), wide.c_str(), static_cast<INT>(wide.size()),
                          found->font.get(), &origin, format.get(), &box, nullptr,
                          nullptr) != Ok)
        return 0;
    // In pixels, since the font was made with UnitPixel.
    return box.Width;
}

void GdiplusFontMetrics::lineMetrics(const char* name, CCoord size, int32_t style,
                                     CCoord& ascent, CCoord& lineHeight)
{
    const Face* found = face(name, size, style);
    // Both are 0 when the face could not be made.
    ascent = found ? found->ascent : 0;
    lineHeight = found ? found->lineHeight : 0;
}

// CFontDesc: a font by name, pixel size and style; the standard fonts; text measuring.
#include "vstgui/font.h"

#include <cstring>

namespace
{
// Average proportions of a sans-serif face: 0.55 of the size per character, ascent 0.905
// and line height 1.15 of the size.
class EstimatedFontMetrics : public IFontMetrics
{
public:
    CCoord stringWidth(const char*, CCoord size, int32_t, const char* text) override
    {
        return text ? 0.55 * size * static_cast<CCoord>(std::strlen(text)) : 0;
    }
    void lineMetrics(const char*, CCoord size, int32_t, CCoord& ascent,
                     CCoord& lineHeight) override
    {
        ascent = 0.905 * size;
        lineHeight = 1.15 * size;
    }
};

EstimatedFontMetrics estimatedMetrics;
IFontMetrics* installedMetrics = nullptr;

CFontDesc systemFont("Arial", 12);
CFontDesc normalFontVeryBig("Arial", 18);
CFontDesc normalFontBig("Arial", 14);
CFontDesc normalFont("Arial", 12);
CFontDesc normalFontSmall("Arial", 11);
CFontDesc normalFontSmaller("Arial", 10);
CFontDesc normalFontVerySmall("Arial", 9);
} // namespace

const CFontRef kSystemFont = &systemFont;
const CFontRef kNormalFontVeryBig = &normalFontVeryBig;
const CFontRef kNormalFontBig = &normalFontBig;
const CFontRef kNormalFont = &normalFont;
const CFontRef kNormalFontSmall = &normalFontSmall;
const CFontRef kNormalFontSmaller = &normalFontSmaller;
const CFontRef kNormalFontVerySmall = &normalFontVerySmall;

CFontDesc::CFontDesc(const char* name, CCoord size, int32_t style)
    : name(name ? name : ""), size(size), style(style)
{
}

IFontMetrics& getFontMetrics()
{
    return installedMetrics ? *installedMetrics : estimatedMetrics;
}

void setFontMetrics(IFontMetrics* metrics)
{
    installedMetrics = metrics;
}

// CFontDesc: a font by name, pixel size and style; the standard fonts; text measuring.
#pragma once

#include "vstgui/baseobject.h"
#include "vstgui/geometry.h"

#include <string>

enum CTxtFace
{
    kNormalFace = 0,
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3
};

class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const char* name = "", CCoord size = 0, int32_t style = 0);

    const char* getName() const { return name.c_str(); }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }

    CLASS_METHODS(CFontDesc, CBaseObject)

private:
    std::string name;
    CCoord size;
    int32_t style;
};

typedef CFontDesc* CFontRef;

// Sizes are in pixels.
extern const CFontRef kSystemFont;        // Arial 12
extern const CFontRef kNormalFontVeryBig; // Arial 18
extern const CFontRef kNormalFontBig;     // Arial 14
extern const CFontRef kNormalFont;        // Arial 12
extern const CFontRef kNormalFontSmall;   // Arial 11
extern const CFontRef kNormalFontSmaller; // Arial 10
extern const CFontRef kNormalFontVerySmall; // Arial 9

// Measures text in a font. The drawing platform installs one that knows the real glyphs;
// without it, text is estimated, so the headless core needs no font library.
class IFontMetrics
{
public:
    virtual ~IFontMetrics() = default;
    // The advance of the whole string.
    virtual CCoord stringWidth(const char* name, CCoord size, int32_t style,
                               const char* text) = 0;
    // Distance from the top of a text line to its baseline, and the line's height.
    virtual void lineMetrics(const char* name, CCoord size, int32_t style, CCoord& ascent,
                             CCoord& lineHeight) = 0;
};

// The metrics in use; installing null restores the estimate.
IFontMetrics& getFontMetrics();
void setFontMetrics(IFontMetrics* metrics);

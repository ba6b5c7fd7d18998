// How shapes and text are drawn: draw mode, fill style, text alignment and line style.
#pragma once

#include "vstgui/geometry.h"

#include <cstdint>

enum CDrawMode
{
    kAliasing = 0,
    kAntiAliasing = 1
};

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2
};

// Whether a shape drawn in the style is filled, and whether its outline is drawn.
inline bool styleFills(CDrawStyle style)
{
    return style == kDrawFilled || style == kDrawFilledAndStroked;
}

inline bool styleStrokes(CDrawStyle style)
{
    return style == kDrawStroked || style == kDrawFilledAndStroked;
}

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2
};

// A line's cap, join and dash pattern; no dashes means a solid line.
class CLineStyle
{
public:
    enum LineCap
    {
        kLineCapButt = 0,
        kLineCapRound,
        kLineCapSquare
    };
    enum LineJoin
    {
        kLineJoinMiter = 0,
        kLineJoinRound,
        kLineJoinBevel
    };
    static constexpr int32_t kMaxDashes = 4;

    constexpr CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter,
                         CCoord dashPhase = 0, int32_t dashCount = 0, CCoord on = 0,
                         CCoord off = 0)
        : cap(cap), join(join), dashPhase(dashPhase), dashCount(dashCount), dashes{on, off, 0, 0}
    {
    }

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    int32_t getDashCount() const { return dashCount; }
    const CCoord* getDashLengths() const { return dashes; }
    bool isDashed() const { return dashCount > 0; }
    bool operator==(const CLineStyle& other) const;
    bool operator!=(const CLineStyle& other) const { return !(*this == other); }

private:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    int32_t dashCount;
    CCoord dashes[kMaxDashes];
};

extern const CLineStyle kLineSolid;
// One pixel on, one pixel off.
extern const CLineStyle kLineOnOffDash;

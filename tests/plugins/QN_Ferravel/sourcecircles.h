// What the tests read from the plot's drawing of the sources: each one's circle, fill and
// outline.
#pragma once

#include "vstgui/recordingdrawcontext.h"

#include <vector>

// One source as drawn: the square of its circle, its fill and its outline.
struct SourceCircle
{
    CRect circle;
    CColor fill;
    CColor outline;

    CPoint centre() const
    {
        return CPoint((circle.left + circle.right) / 2, (circle.top + circle.bottom) / 2);
    }
    CCoord radius() const { return circle.getWidth() / 2; }
};

// The sources among the plot's ellipses, in drawing order: each circle is filled, then
// outlined.
inline std::vector<SourceCircle> sourceCircles(const std::vector<DrawOp>& ellipses)
{
    std::vector<SourceCircle> drawn;
    for (size_t i = 0; i + 1 < ellipses.size(); i += 2)
        drawn.push_back({ellipses[i].rect, ellipses[i].fillColor, ellipses[i + 1].frameColor});
    return drawn;
}

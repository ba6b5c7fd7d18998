// What the tests read from the polar view's drawing: which curve is filled, and where a
// level in a direction lies.
#pragma once

#include "vstgui/recordingdrawcontext.h"

#include <cmath>
#include <vector>

// The polar view's circle: its centre, the radius of its rim and the levels in dB at the
// centre and on the rim.
struct PolarGeometry
{
    CPoint centre;
    double radius;
    double lowest;
    double highest;

    // Where a level lies in direction phi, radians clockwise from straight ahead.
    CPoint pointOf(double level, double phi) const
    {
        const double r = radius * (level - lowest) / (highest - lowest);
        return CPoint(centre.x + r * std::sin(phi), centre.y - r * std::cos(phi));
    }
};

// The index of the filled curve among those drawn, -1 when none is.
inline int filledCurve(const std::vector<DrawOp>& curves)
{
    for (size_t mic = 0; mic < curves.size(); mic++)
        if (curves[mic].style == kDrawFilledAndStroked)
            return static_cast<int>(mic);
    return -1;
}

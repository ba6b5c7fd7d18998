// CLevelZones: the colour zones of a level display, each in its colour up to its limit.
#pragma once

#include "vstgui/color.h"

#include <cstdint>
#include <memory>

// Zone 0 lies lowest; each zone reaches up to its own limit. The views that hold it redraw
// when a setter reports a change.
class CLevelZones
{
public:
    // count zones (none below 0), each in color up to limit until set.
    CLevelZones(int8_t count, const CColor& color, float limit);

    int8_t size() const { return count; }
    const CColor& color(int8_t index) const { return colors[index]; }
    float limit(int8_t index) const { return limits[index]; }
    // Whether the zone changed: not for its own value, nor for an index beyond the zones.
    bool setColor(const CColor& color, int8_t index);
    bool setLimit(float limit, int8_t index);

private:
    bool isZone(int8_t index) const { return index >= 0 && index < count; }

    int8_t count;
    std::unique_ptr<CColor[]> colors;
    std::unique_ptr<float[]> limits;
};

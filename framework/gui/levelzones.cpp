// CLevelZones: the colour zones of a level display, each in its colour up to its limit.
#include "levelzones.h"

#include "settings.h"

#include <algorithm>

CLevelZones::CLevelZones(int8_t count, const CColor& color, float limit)
    : count(std::max<int8_t>(count, 0)), colors(new CColor[this->count]),
      limits(new float[this->count])
{
    std::fill(colors.get(), colors.get() + this->count, color);
    std::fill(limits.get(), limits.get() + this->count, limit);
}

bool CLevelZones::setColor(const CColor& color, int8_t index)
{
    return isZone(index) && changeTo(colors[index], color);
}

bool CLevelZones::setLimit(float limit, int8_t index)
{
    return isZone(index) && changeTo(limits[index], limit);
}

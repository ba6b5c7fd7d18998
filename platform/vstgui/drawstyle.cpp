// How shapes and text are drawn: draw mode, fill style, text alignment and line style.
#include "vstgui/drawstyle.h"

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0, 2, 1, 1);

bool CLineStyle::operator==(const CLineStyle& other) const
{
    if (cap != other.cap || join != other.join || dashPhase != other.dashPhase ||
        dashCount != other.dashCount)
        return false;
    for (int32_t i = 0; i < dashCount; i++)
        if (dashes[i] != other.dashes[i])
            return false;
    return true;
}

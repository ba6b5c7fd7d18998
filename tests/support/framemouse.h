// Mouse events handed straight to a frame, as its platform window hands them over.
#pragma once

#include "vstgui/frame.h"

inline CMouseEventResult pressAt(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    CPoint where(x, y);
    return frame->onMouseDown(where, buttons);
}

inline CMouseEventResult moveTo(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    CPoint where(x, y);
    return frame->onMouseMoved(where, buttons);
}

inline CMouseEventResult releaseAt(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    CPoint where(x, y);
    return frame->onMouseUp(where, buttons);
}

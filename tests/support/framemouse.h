// Mouse events handed straight to a frame, as its platform window hands them over: holding
// the frame, which a host may close from inside what an event leads to.
#pragma once

#include "vstgui/frame.h"

inline CMouseEventResult pressAt(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    const FrameHold hold(frame);
    CPoint where(x, y);
    return frame->onMouseDown(where, buttons);
}

inline CMouseEventResult moveTo(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    const FrameHold hold(frame);
    CPoint where(x, y);
    return frame->onMouseMoved(where, buttons);
}

inline CMouseEventResult releaseAt(CFrame* frame, CCoord x, CCoord y, int32_t buttons = kLButton)
{
    const FrameHold hold(frame);
    CPoint where(x, y);
    return frame->onMouseUp(where, buttons);
}

// CMyOnOffButton: a two-state switch built on the film-strip knob; a left click toggles it.
#include "myonoffbutton.h"

CMyOnOffButton::CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                               CBitmap* background, const CRect& textRect,
                               const CPoint& offset)
    : CMyAnimKnob(size, listener, tag, background, textRect, offset)
{
    // Set directly, bypassing the taper, so the switch starts off.
    value = 0.f;
}

CMyOnOffButton::CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                               int32_t subPixmaps, CCoord heightOfOneImage,
                               CBitmap* background, const CRect& textRect,
                               const CPoint& offset)
    : CMyAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, textRect,
                  offset)
{
    value = 0.f;
}

CMouseEventResult CMyOnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (buttons.isLeftButton())
    {
        // 1 - value swaps 0 and 1; any other position is mirrored, so 0.3 turns into 0.7.
        value = 1.f - value;
        if (listener)
        {
            beginEdit();
            listener->valueChanged(this);
            endEdit();
        }
        // Marked dirty after the listener has been told, so the new frame shows at the next
        // redraw.
        setDirty();
    }
    return kMouseEventHandled;
}

CMouseEventResult CMyOnOffButton::onMouseUp(CPoint&, const CButtonState&)
{
    // Release and movement are swallowed, so none of the knob's drag handling runs.
    return kMouseEventHandled;
}

CMouseEventResult CMyOnOffButton::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

bool CMyOnOffButton::onWheel(const CPoint&, const float&, const CButtonState&)
{
    // Taken but ignored, so the wheel never turns the switch.
    return true;
}

// COnOffButton, a switch, and CKickButton, a push button; both drawn from two-picture strips.
#include "vstgui/buttons.h"

#include "vstgui/bitmap.h"

COnOffButton::COnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                           CBitmap* background, int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
}

void COnOffButton::draw(CDrawContext* context)
{
    if (pBackground)
    {
        // The strip holds two pictures stacked; at the maximum the lower half is drawn. For
        // example, a 40-pixel strip is drawn from y = 20.
        const CCoord y = value == getMax() ? pBackground->getHeight() / 2 : 0;
        pBackground->draw(context, size, CPoint(0, y));
    }
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // Toggles: the maximum becomes the minimum, and any other value becomes the maximum.
    value = value == getMax() ? getMin() : getMax();
    invalid();
    // One change between beginEdit and endEdit, so the host records it as one complete edit.
    beginEdit();
    valueChanged();
    endEdit();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, const CPoint& offset)
    : CKickButton(size, listener, tag, size.getHeight(), background, offset)
{
}

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int32_t tag,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->heightOfOneImage = heightOfOneImage;
}

void CKickButton::draw(CDrawContext* context)
{
    bounceValue();
    if (pBackground)
    {
        CPoint where = offset;
        // While pressed, the source moves down one picture height to the second picture.
        if (value == getMax())
            where.y += heightOfOneImage;
        pBackground->draw(context, size, where);
    }
    setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // A press whose release never came ends before the next begins.
    releaseElsewhere();
    beginEdit();
    pressed = true;
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
    {
        // The release went elsewhere (another client took the pointer, the host hid the
        // window): the press ends as one released outside the button.
        releaseElsewhere();
        return kMouseEventNotHandled;
    }
    // The maximum while the pointer is over the button, the minimum outside, so dragging off shows
    // the released picture.
    value = where.isInside(size) ? getMax() : getMin();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    // A release over the button reports the maximum, then the minimum: one press sends both
    // values.
    release();
    return kMouseEventHandled;
}

void CKickButton::release()
{
    // pressed keeps repeat calls from reporting or ending the edit twice; for example, a mouse-up
    // after releaseElsewhere does nothing.
    if (!pressed)
        return;
    pressed = false;
    if (value != 0.f)
        valueChanged();
    value = getMin();
    valueChanged();
    if (isDirty())
        invalid();
    endEdit();
}

void CKickButton::releaseElsewhere()
{
    if (!pressed)
        return;
    // Forcing the minimum first means release reports only the minimum, as for a release outside
    // the button.
    value = getMin();
    release();
}

// CKnob, dragged up or right to raise its value, and CAnimKnob, drawn from a film strip.
#include "vstgui/knob.h"

#include "vstgui/bitmap.h"

#include <cmath>

CKnob::CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
             const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    setWantsFocus(true);
}

void CKnob::startDrag(const CPoint& where, const CButtonState& buttons)
{
    CCoord range = 200;
    if (buttons & kZoomModifier)
        range *= zoomFactor;
    coefficient = static_cast<float>((getMax() - getMin()) / range);
    entryValue = value;
    firstPoint = where;
    dragButtons = buttons;
}

CMouseEventResult CKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    startDrag(where, buttons);
    lastPoint = CPoint(-1, -1);
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    if (where == lastPoint)
        return kMouseEventHandled;
    lastPoint = where;
    // A modifier pressed or let go during the drag continues it from here at the new speed.
    if (buttons != dragButtons)
        startDrag(where, buttons);
    const CCoord diff = (firstPoint.y - where.y) + (where.x - firstPoint.x);
    value = static_cast<float>(entryValue + diff * coefficient);
    bounceValue();
    if (value != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CKnob::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag,
                     CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, offset)
{
    heightOfOneImage = size.getHeight();
    if (background && heightOfOneImage > 0)
        subPixmaps = static_cast<int32_t>(background->getHeight() / heightOfOneImage);
}

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag,
                     int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                     const CPoint& offset)
    : CKnob(size, listener, tag, background, offset)
{
    this->heightOfOneImage = heightOfOneImage;
    this->subPixmaps = subPixmaps;
    if (background && heightOfOneImage > 0)
        this->subPixmaps = static_cast<int32_t>(background->getHeight() / heightOfOneImage);
}

void CAnimKnob::draw(CDrawContext* context)
{
    if (pBackground && value >= 0.f && heightOfOneImage > 0 && subPixmaps > 0)
    {
        CCoord y = std::floor(value * heightOfOneImage * (subPixmaps - 1));
        y = std::floor(y / heightOfOneImage) * heightOfOneImage;
        pBackground->draw(context, size, CPoint(0, y));
    }
    setDirty(false);
}

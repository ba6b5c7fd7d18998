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
    // A drag whose release never came ends before the next begins.
    endDrag();
    // The default-value click is an edit of its own, not one inside the drag's.
    if (checkDefaultValue(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // Hosts see the edit begin at the press, before the drag's first change.
    beginEdit();
    dragging = true;
    startDrag(where, buttons);
    lastPoint = CPoint(-1, -1);
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
    {
        // The release went elsewhere (another client took the pointer, the host hid the
        // window): the edit ends here, or the host would hold the parameter until the editor
        // closes.
        endDrag();
        return kMouseEventNotHandled;
    }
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
    endDrag();
    return kMouseEventHandled;
}

void CKnob::endDrag()
{
    if (!dragging)
        return;
    dragging = false;
    endEdit();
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

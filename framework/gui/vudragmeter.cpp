// CVUDragMeter: a bar meter whose scale the user drags (or turns with the wheel) to set a
// value of 0..1 that shifts the scale.
#include "vudragmeter.h"

#include "minmax.h"

CVUDragMeter::CVUDragMeter(const CRect& size, float min, float max, CControlListener* listener,
                           int32_t tag, CBitmap* background, int8_t numZones)
    : CVUMeter(size, min, max, background, numZones), scaleMin(min), scaleMax(max)
{
    this->listener = listener;
    this->tag = tag;
    // dragValue starts at 0.5, so 0 is a change that gets past setDragValue's equality check and
    // sets the scale to exactly min..max.
    setDragValue(0);
    // Goes around setValue's limits and peak, so the bar starts at 0 whatever the floor is.
    setLevel(0);
}

float CVUDragMeter::getValue() const
{
    return dragValue;
}

void CVUDragMeter::setLevel(float value)
{
    level = value;
    setDirty();
}

void CVUDragMeter::setDragValue(float value)
{
    if (value == dragValue)
        return;
    dragValue = value;
    CControl::setValue(value);
    shiftScale();
}

void CVUDragMeter::setScaleShift(float shift)
{
    scaleShift = shift;
    shiftScale();
}

void CVUDragMeter::shiftScale()
{
    // The whole scale moves by dragValue * scaleShift: with min -40, max 0, shift 20 and drag 0.5
    // it shows -30..10.
    setYRange(scaleMin + dragValue * scaleShift, scaleMax + dragValue * scaleShift);
    setDirty();
}

void CVUDragMeter::applyAndReport(float value)
{
    // Limiting before setDragValue keeps the value that is reported and the scale within 0..1,
    // even for a fast drag or a large wheel turn.
    setDragValue(minFloat(maxFloat(value, 0.f), 1.f));
    reportValue(tag, dragValue);
}

CMouseEventResult CVUDragMeter::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    mouseDownPoint = where;
    resetPeak();
    if (!listener)
        return kMouseEventHandled;
    // Only a left press opens an edit, so a plain click on another button resets only the peak.
    if (buttons & kLButton)
        beginDrag(tag, -1);
    if (buttons & kControl)
    {
        setDragValue(getDefaultValue());
        reportValue(tag, dragValue);
    }
    return kMouseEventHandled;
}

CMouseEventResult CVUDragMeter::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton) || !listener)
    {
        // The release went elsewhere (another client took the pointer): the edit ends here,
        // or the host would hold the parameter until the next click.
        endDrag();
        return kMouseEventHandled;
    }
    // mouseDownPoint moves with each report, so each move adds only its own distance: 30 pixels
    // down over a 120-pixel meter adds 0.25.
    const float distance = static_cast<float>(where.y - mouseDownPoint.y);
    const float height = static_cast<float>(size.getHeight());
    const float travel = (buttons & kShift) ? distance / (height * fineFactor) : distance / height;
    mouseDownPoint = where;
    applyAndReport(dragValue + travel);
    doIdleStuff();
    return kMouseEventHandled;
}

CMouseEventResult CVUDragMeter::onMouseUp(CPoint&, const CButtonState&)
{
    mouseDownPoint = CPoint(-1, -1);
    endDrag();
    return kMouseEventHandled;
}

bool CVUDragMeter::onWheel(const CPoint&, const float& distance, const CButtonState& buttons)
{
    if (!listener)
        return true;
    // Shift divides the wheel step by fineFactor, just as it does for a drag.
    float step = distance * getWheelInc();
    if (buttons & kShift)
        step /= fineFactor;
    applyAndReport(dragValue + step);
    return true;
}

// CVUDragMeter: a bar meter whose scale the user drags (or turns with the wheel) to set a
// value of 0..1 that shifts the scale.
#pragma once

#include "vumeter.h"

class CVUDragMeter : public CVUMeter
{
public:
    // At drag value v the scale shows min + v * shift .. max + v * shift.
    CVUDragMeter(const CRect& size, float min, float max, CControlListener* listener,
                 int32_t tag, CBitmap* background, int8_t numZones);

    // A click resets the peak; with Control it also sets the default value. With the left
    // button, press to release (or to a move without the button, when the release went
    // elsewhere) is one drag: one edit for the host, however many moves it reports, and none
    // for a click that only resets the peak.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // Dragging down over the whole height raises the value by 1 (by 1 / fineFactor with
    // Shift).
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance,
                 const CButtonState& buttons) override;
    using CVUMeter::onWheel;
    // The drag value; the meter's level comes in through setValue.
    float getValue() const override;

    // The level as given: neither limited nor tracked by the peak.
    virtual void setLevel(float value);
    // Not limited: the owner passes a normalised parameter value.
    virtual void setDragValue(float value);
    virtual void setScaleShift(float shift);

protected:
    float scaleMin;
    float scaleMax;
    float dragValue = 0.5f;
    float scaleShift = 20.f;

private:
    // Limits value to 0..1, applies it and reports it, changed or not.
    void applyAndReport(float value);
    void shiftScale();
};

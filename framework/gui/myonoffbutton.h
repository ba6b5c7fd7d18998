// CMyOnOffButton: a two-state switch built on the film-strip knob; a left click toggles it.
#pragma once

#include "myanimknob.h"

// Its position is 0 or 1: a two-frame strip shows its first frame when off and its second
// when on. It is not dragged and ignores the wheel; the arrow keys step it like the knob.
class CMyOnOffButton : public CMyAnimKnob
{
public:
    CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                   CBitmap* background, const CRect& textRect, const CPoint& offset);
    CMyOnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                   int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                   const CRect& textRect, const CPoint& offset);

    // A left press toggles and reports; every press counts as handled.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    using CMyAnimKnob::onWheel;

    CLASS_METHODS(CMyOnOffButton, CMyAnimKnob)
};

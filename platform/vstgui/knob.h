// CKnob, dragged up or right to raise its value, and CAnimKnob, drawn from a film strip.
#pragma once

#include "vstgui/control.h"

class CKnob : public CControl
{
public:
    CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
          const CPoint& offset = CPoint(0, 0));

    // How many times finer a drag with the zoom modifier is.
    virtual void setZoomFactor(float factor) { zoomFactor = factor; }
    virtual float getZoomFactor() const { return zoomFactor; }

    // With the left button, press to release (or to a move without the button, when the
    // release went elsewhere) is one drag and one edit; with the default-value modifier the
    // press is a click of its own.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    CLASS_METHODS(CKnob, CControl)

protected:
    // Starts a drag at where: 200 pixels span the whole range, zoomFactor times more with
    // the zoom modifier.
    void startDrag(const CPoint& where, const CButtonState& buttons);

    CPoint offset;
    float zoomFactor = 1.5f;

private:
    // Ends the drag's edit, when a drag is under way.
    void endDrag();

    bool dragging = false;
    CPoint firstPoint;
    CPoint lastPoint;
    float entryValue = 0.f;
    float coefficient = 0.f;
    CButtonState dragButtons;
};

class CAnimKnob : public CKnob, public IMultiBitmapControl
{
public:
    // One picture as high as the knob per position, stacked in the bitmap.
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

    // The picture of the value's position in the strip (a value range of 0..1 is assumed).
    void draw(CDrawContext* context) override;

    CLASS_METHODS(CAnimKnob, CKnob)
};

// COnOffButton, a switch, and CKickButton, a push button; both drawn from two-picture strips.
#pragma once

#include "vstgui/control.h"

class COnOffButton : public CControl
{
public:
    COnOffButton(const CRect& size, CControlListener* listener, int32_t tag,
                 CBitmap* background, int32_t style = 0);

    // The upper picture when off, the lower when on.
    void draw(CDrawContext* context) override;
    // A left click switches between min and max.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t getStyle() const { return style; }

    CLASS_METHODS(COnOffButton, CControl)

private:
    int32_t style;
};

class CKickButton : public CControl, public IMultiBitmapControl
{
public:
    CKickButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));
    CKickButton(const CRect& size, CControlListener* listener, int32_t tag,
                CCoord heightOfOneImage, CBitmap* background,
                const CPoint& offset = CPoint(0, 0));

    // The released picture, or the one below it while pressed.
    void draw(CDrawContext* context) override;
    // Max while the left button is held over the button; released over it, the button
    // reports max and then min, released elsewhere only min. A move without the button
    // (the release went elsewhere) is such a release. Press to release is one edit.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    CLASS_METHODS(CKickButton, CControl)

protected:
    CPoint offset;

private:
    // Ends a press under way, reporting as a release where the pointer is, or outside.
    void release();
    void releaseElsewhere();

    bool pressed = false;
};

// CAnalogVuMeter: the needle of an analogue meter, swinging about a pivot below the view.
#pragma once

#include "vstgui/vstgui.h"

// Draws only the needle; the dial is a picture behind it. The pivot lies radius pixels
// below the view's top edge, at its horizontal centre, and the needle is radius pixels long,
// so its tip sweeps an arc across the view.
class CAnalogVuMeter : public CView
{
public:
    // A radius below half the view's width cannot reach the edges: the needle then swings
    // a quarter turn each way.
    CAnalogVuMeter(const CRect& size, const int32_t& radius);

    void draw(CDrawContext* context) override;
    // 0 full left, 0.5 upright, 1 full right; values outside swing past the edges.
    virtual void setNeedleValue(float value);

    float getNeedleValue() const { return needleValue; }
    // Half the needle's swing, in radians.
    float getHalfAngle() const { return halfAngle; }

    CLASS_METHODS(CAnalogVuMeter, CView)

private:
    float halfAngle;
    int32_t radius;
    float needleValue;
};

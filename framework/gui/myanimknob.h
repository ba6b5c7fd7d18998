// CMyAnimKnob: the editors' film-strip knob with a value text, a taper and its own wheel and
// arrow-key steps.
#pragma once

#include "vstgui/vstgui.h"

// The control's value field is the knob's position: it picks the film-strip frame and moves
// linearly with a drag. The value exchanged through setValue and getValue is that position
// seen through the taper: position = value^taper on the range's unit scale, so a taper
// below 1 gives the low end of the range more travel.
class CMyAnimKnob : public CAnimKnob
{
public:
    // textRect is given relative to the knob's top-left corner.
    CMyAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                const CRect& textRect, const CPoint& offset);
    CMyAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
                CCoord heightOfOneImage, CBitmap* background, const CRect& textRect,
                const CPoint& offset);

    // The film strip (or, without one, a flat bar), the optional frame and the value text.
    void draw(CDrawContext* context) override;
    // Steps scaled by the taper near the bottom; not taken while the mouse is off or
    // nobody listens.
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    using CView::onWheel;
    // The arrow keys: left and down lower the value, up and right raise it.
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    void setValue(float value) override;
    float getValue() const override;
    void setValueNormalized(float normalized) override;
    float getValueNormalized() const override;
    // Limited to the range; the default-value click restores exactly this value.
    void setDefaultValue(float value) override;

    virtual void setTextColor(const CColor& color);
    // At most kMaxValueText characters; null clears the text.
    virtual void setValueText(const char* text);
    virtual void setKnobBackColor(const CColor& color);
    virtual void setKnobBarColor(const CColor& color);
    virtual void setKnobFrameColor(const CColor& color);
    // Set it before the first value: the position is not recomputed. An exponent of 0 or
    // less (or NaN) would pin or invert the knob and is ignored.
    virtual void setTaper(float exponent);
    virtual void setFrameVisible(bool visible);
    // Borrowed, not reference-counted.
    virtual void setTextFont(CFontRef font);
    // Moves the knob together with its text rectangle and mouse area.
    virtual void setKnobViewSize(const CRect& rect, bool invalid);

    const CRect& getTextRect() const { return textRect; }
    const CColor& getTextColor() const { return textColor; }
    const CColor& getKnobFrameColor() const { return knobFrameColor; }
    const CColor& getKnobBackColor() const { return knobBackColor; }
    const CColor& getKnobBarColor() const { return knobBarColor; }
    const char* getValueText() const { return valueText; }
    float getTaper() const { return taper; }
    bool isFrameVisible() const { return frameVisible; }
    CFontRef getTextFont() const { return textFont; }

    static constexpr int kMaxValueText = 8;

    CLASS_METHODS(CMyAnimKnob, CAnimKnob)

private:
    void initialise(const CRect& relativeTextRect);
    float positionOf(float unit) const;
    float toPosition(float value) const;
    // How much of a plain step the value moves at fraction (of the range) or value base;
    // never below floor, never above a plain step.
    float stepFactor(float base, float floor) const;
    // Applies a user's change: redraws now and reports it to the listener.
    void reportUserChange();
    void drawBar(CDrawContext* context);
    void drawValueText(CDrawContext* context);

    CRect textRect;
    CColor textColor;
    CColor knobFrameColor;
    CColor knobBackColor;
    CColor knobBarColor;
    char valueText[kMaxValueText + 1];
    float taper;
    bool frameVisible;
    CFontRef textFont;
};

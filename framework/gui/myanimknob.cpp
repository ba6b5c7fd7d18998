// CMyAnimKnob: the editors' film-strip knob with a value text, a taper and its own wheel and
// arrow-key steps.
#include "myanimknob.h"

#include "boundedtext.h"
#include "minmax.h"
#include "palette.h"
#include "settings.h"

#include <cmath>

namespace
{
// Passed to setZoomFactor: a drag with the zoom modifier moves the position ten times finer.
constexpr float kFineDragFactor = 10.f;
constexpr float kWheelIncrement = 0.05f;
// With the zoom modifier held, wheel and keys step this much finer.
constexpr float kFineStep = 0.1f;
// The least part of a plain step a key moves the value near the bottom of a taper below 1.
constexpr float kKeyStepFloor = 0.05f;

float clamp01(float x)
{
    return minFloat(maxFloat(x, 0.f), 1.f);
}
} // namespace

CMyAnimKnob::CMyAnimKnob(const CRect& size, CControlListener* listener, int32_t tag,
                         CBitmap* background, const CRect& textRect, const CPoint& offset)
    : CAnimKnob(size, listener, tag, background, offset)
{
    initialise(textRect);
}

CMyAnimKnob::CMyAnimKnob(const CRect& size, CControlListener* listener, int32_t tag,
                         int32_t subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                         const CRect& textRect, const CPoint& offset)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset)
{
    initialise(textRect);
}

// textRect is moved into the frame's coordinates: a knob at (100, 50) with a relative (0, 40, 60,
// 52) gets (100, 90, 160, 102). setKnobViewSize keeps it in step when the knob moves.
void CMyAnimKnob::initialise(const CRect& relativeTextRect)
{
    textRect = relativeTextRect;
    textRect.offset(size.left, size.top);
    textColor = kTextColor;
    knobFrameColor = kFrameColor;
    knobBackColor = kBackColor;
    knobBarColor = kFillColor;
    valueText[0] = 0;
    taper = 1.f;
    frameVisible = false;
    textFont = kNormalFont;
    setZoomFactor(kFineDragFactor);
    setWheelInc(kWheelIncrement);
    setTransparency(true);
}

void CMyAnimKnob::draw(CDrawContext* context)
{
    context->setDrawMode(kAliasing);
    if (!getTransparency())
    {
        context->setFillColor(knobBackColor);
        context->drawRect(size, kDrawFilled);
    }
    // The film strip needs both a picture and at least one frame in it; otherwise a flat bar shows
    // the position.
    if (pBackground && subPixmaps > 0)
        CAnimKnob::draw(context);
    else
        drawBar(context);
    if (frameVisible)
    {
        context->setLineWidth(1);
        context->setLineStyle(kLineSolid);
        context->setFrameColor(knobFrameColor);
        context->drawRect(size, kDrawStroked);
    }
    if (textRect.getWidth() > 0)
        drawValueText(context);
    // Cleared after drawing, so the view is not redrawn until something marks it dirty again.
    setDirty(false);
}

void CMyAnimKnob::drawBar(CDrawContext* context)
{
    // The bar's width is the position's share of the range across the view, cut to whole pixels:
    // range 0 to 1, position 0.25 and 80 pixels wide give 20. A width of zero or less, or NaN,
    // draws nothing.
    const CCoord width =
        std::trunc((value - getMin()) * getWidth() / (getMax() - getMin()));
    if (!(width > 0))
        return;
    CRect bar(size);
    bar.setWidth(width);
    context->setFillColor(knobBarColor);
    context->drawRect(bar, kDrawFilled);
}

void CMyAnimKnob::drawValueText(CDrawContext* context)
{
    context->setDrawMode(kAntiAliasing);
    context->setFont(textFont);
    context->setFontColor(textColor);
    context->drawString(valueText, textRect, kCenterText, true);
}

bool CMyAnimKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled() || !listener)
        return false;
    const float current = getValue();
    float factor = 1.f;
    // The factor uses the value's fraction of the range. With taper 0.5 and fraction 0.25 it is
    // 0.25^0.5 = 0.5, half a step, floored at 0.1^2 = 0.01. With a taper above 1 it stays 1.
    if (taper != 1.f)
        factor = stepFactor((current - getMin()) / (getMax() - getMin()),
                            std::pow(kFineStep, 1.f / taper));
    // Each wheel unit moves getWheelInc, which is 0.05 from initialise, or a tenth of that, 0.005,
    // with the zoom modifier held.
    const float step = (buttons & kZoomModifier) ? kFineStep * distance * getWheelInc()
                                                 : distance * getWheelInc();
    const float next = minFloat(maxFloat(current + factor * step, getMin()), getMax());
    // The listener hears only a real change, but the wheel event counts as taken even at an end of
    // the range.
    if (next != current)
    {
        setValue(next);
        reportUserChange();
    }
    return true;
}

int32_t CMyAnimKnob::onKeyDown(VstKeyCode& keyCode)
{
    float direction;
    switch (keyCode.virt)
    {
    case VKEY_LEFT:
    case VKEY_DOWN:
        direction = -1.f;
        break;
    case VKEY_UP:
    case VKEY_RIGHT:
        direction = 1.f;
        break;
    default:
        // Any other key is returned unhandled.
        return -1;
    }
    const float current = getValue();
    float factor = 1.f;
    if (taper != 1.f)
        factor = stepFactor(current, kKeyStepFloor);
    const bool fine = (mapVstKeyModifier(keyCode.modifier) & kZoomModifier) != 0;
    const float step = fine ? kFineStep * direction * getWheelInc() : direction * getWheelInc();
    // setValue limits the target to the range through toPosition, so a step past an end lands on
    // that end.
    setValue(current + factor * step);
    if (isDirty())
        reportUserChange();
    return 1;
}

float CMyAnimKnob::stepFactor(float base, float floor) const
{
    // The formula's factor is at least 1 everywhere for a taper above 1 and infinite at the
    // bottom, where one step would jump to the top: no step is larger than a plain one.
    return minFloat(maxFloat(std::pow(base, 1.f - taper), floor), 1.f);
}

void CMyAnimKnob::reportUserChange()
{
    invalid();
    // The edit bracket marks one gesture around the listener's notice.
    beginEdit();
    valueChanged();
    endEdit();
}

float CMyAnimKnob::positionOf(float unit) const
{
    // unit, from 0 to 1, is raised to the taper and then spread over the range: range 0 to 100,
    // taper 0.5 and unit 0.25 give 0.25^0.5 = 0.5, position 50.
    return getMin() + (getMax() - getMin()) * std::pow(unit, taper);
}

float CMyAnimKnob::toPosition(float newValue) const
{
    return positionOf(clamp01((newValue - getMin()) / (getMax() - getMin())));
}

void CMyAnimKnob::setValue(float newValue)
{
    CAnimKnob::setValue(toPosition(newValue));
}

float CMyAnimKnob::getValue() const
{
    const float range = getMax() - getMin();
    // The inverse of positionOf: position 50 on 0 to 100 with taper 0.5 gives 0.5^2 = 0.25, value
    // 25.
    return getMin() + range * std::pow(clamp01((value - getMin()) / range), 1.f / taper);
}

void CMyAnimKnob::setValueNormalized(float normalized)
{
    // The normalised value goes through the taper in the same way as setValue's unit fraction.
    CAnimKnob::setValue(positionOf(clamp01(normalized)));
}

float CMyAnimKnob::getValueNormalized() const
{
    return std::pow((value - getMin()) / (getMax() - getMin()), 1.f / taper);
}

void CMyAnimKnob::setDefaultValue(float newValue)
{
    CAnimKnob::setDefaultValue(minFloat(maxFloat(newValue, getMin()), getMax()));
}

void CMyAnimKnob::setTextColor(const CColor& color)
{
    if (changeTo(textColor, color))
        setDirty();
}

void CMyAnimKnob::setValueText(const char* text)
{
    // The buffer holds kMaxValueText characters plus the terminator; a longer text is cut.
    boundedCopy(valueText, text ? text : "", kMaxValueText);
    setDirty();
}

void CMyAnimKnob::setKnobBackColor(const CColor& color)
{
    if (changeTo(knobBackColor, color))
        setDirty();
}

void CMyAnimKnob::setKnobBarColor(const CColor& color)
{
    if (changeTo(knobBarColor, color))
        setDirty();
}

void CMyAnimKnob::setKnobFrameColor(const CColor& color)
{
    if (changeTo(knobFrameColor, color))
        setDirty();
}

void CMyAnimKnob::setTaper(float exponent)
{
    if (!(exponent > 0.f))
        return;
    if (changeTo(taper, exponent))
        setDirty();
}

void CMyAnimKnob::setFrameVisible(bool visible)
{
    if (changeTo(frameVisible, visible))
        setDirty();
}

void CMyAnimKnob::setTextFont(CFontRef font)
{
    if (changeTo(textFont, font))
        setDirty();
}

void CMyAnimKnob::setKnobViewSize(const CRect& rect, bool invalid)
{
    if (rect == size)
        return;
    // The text rectangle is shifted by the view's move, read from the old size before setViewSize
    // replaces it, so it keeps its place relative to the knob.
    textRect.offset(rect.left - size.left, rect.top - size.top);
    setMouseableArea(rect);
    setViewSize(rect, invalid);
}

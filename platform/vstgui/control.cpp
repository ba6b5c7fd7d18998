// CControl: a view with a value that the user changes, reported to its CControlListener.
#include "vstgui/control.h"

#include "vstgui/bitmap.h"
#include "vstgui/frame.h"

// These modifiers are shared by every control; kDefaultValueModifier is the one checkDefaultValue
// looks for.
int32_t CControl::kZoomModifier = kShift;
int32_t CControl::kDefaultValueModifier = kControl;

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag,
                   CBitmap* background)
    : CView(size), listener(listener), tag(tag)
{
    // Not through setBackground: a new control starts with its own dirty state.
    pBackground = background;
    if (pBackground)
        pBackground->remember();
}

CControl::CControl(const CControl& other)
    : CView(other), listener(other.listener), tag(other.tag), value(other.value),
      oldValue(other.oldValue), defaultValue(other.defaultValue), vmin(other.vmin),
      vmax(other.vmax), wheelInc(other.wheelInc)
{
}

void CControl::setValue(float newValue)
{
    // The value is limited first, so with a range of 0..1 a call with 1.5 stores 1, and if the
    // value was already 1 no message goes out. Only the dependents hear of it; the listener is
    // told by valueChanged.
    if (newValue < getMin())
        newValue = getMin();
    else if (newValue > getMax())
        newValue = getMax();
    if (newValue == value)
        return;
    value = newValue;
    changed(kMessageValueChanged);
}

void CControl::setValueNormalized(float normalized)
{
    if (normalized < 0.f)
        normalized = 0.f;
    else if (normalized > 1.f)
        normalized = 1.f;
    // For example, a range of 10..20 and 0.25 gives 10 + 0.25 * 10 = 12.5.
    setValue(getMin() + normalized * (getMax() - getMin()));
}

float CControl::getValueNormalized() const
{
    const float range = getMax() - getMin();
    // A zero range gives 0 instead of dividing by zero.
    return range != 0.f ? (getValue() - getMin()) / range : 0.f;
}

void CControl::bounceValue()
{
    // Unlike setValue, this sends no message.
    if (value > getMax())
        value = getMax();
    else if (value < getMin())
        value = getMin();
}

bool CControl::checkDefaultValue(CButtonState buttons)
{
    // Returns true even when the value already equals the default, so the caller treats the click
    // as used either way.
    if (!buttons.isLeftButton() || (buttons.getModifierState() & kDefaultValueModifier) == 0)
        return false;
    if (getDefaultValue() != getValue())
    {
        // The change is wrapped in a begin/end edit so the listener and the frame see it as one
        // edit.
        beginEdit();
        setValue(getDefaultValue());
        valueChanged();
        endEdit();
    }
    return true;
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
    changed(kMessageValueChanged);
}

bool CControl::isDirty() const
{
    // A control is dirty when its value moved since the last setDirty(false), or when the view
    // itself is dirty.
    return oldValue != value || CView::isDirty();
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    // Forces oldValue to differ from value so isDirty holds: -1 normally, or 0 when the value
    // itself is -1.
    if (state)
        oldValue = value != -1.f ? -1.f : 0.f;
    else
        oldValue = value;
}

void CControl::setTag(int32_t newTag)
{
    // The listener and the dependents hear once before and once after the tag changes.
    if (listener)
        listener->controlTagWillChange(this);
    changed(kMessageTagWillChange);
    tag = newTag;
    if (listener)
        listener->controlTagDidChange(this);
    changed(kMessageTagDidChange);
}

void CControl::beginEdit()
{
    if (listener)
        listener->controlBeginEdit(this);
    changed(kMessageBeginEdit);
    if (getFrame())
        getFrame()->beginEdit(tag);
}

void CControl::endEdit()
{
    // Runs in the reverse order of beginEdit: the frame is told first, then the listener.
    if (getFrame())
        getFrame()->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
    changed(kMessageEndEdit);
}

void CControl::doIdleStuff()
{
    if (getFrame())
        getFrame()->doIdleStuff();
}

int32_t CControl::mapVstKeyModifier(int32_t vstModifier)
{
    struct Mapping
    {
        int32_t vst;
        int32_t button;
    };
    // Each VST flag turns into one button flag; for example shift plus control gives kShift |
    // kControl, and bits not listed are dropped.
    static const Mapping kMappings[] = {{MODIFIER_SHIFT, kShift},
                                        {MODIFIER_ALTERNATE, kAlt},
                                        {MODIFIER_COMMAND, kApple},
                                        {MODIFIER_CONTROL, kControl}};
    int32_t buttons = 0;
    for (const Mapping& mapping : kMappings)
        if (vstModifier & mapping.vst)
            buttons |= mapping.button;
    return buttons;
}

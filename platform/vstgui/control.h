// CControl: a view with a value that the user changes, reported to its CControlListener.
#pragma once

#include "vstgui/view.h"

class CControl;

enum CKnobMode
{
    kCircularMode = 0,
    kRelativCircularMode,
    kLinearMode
};

// Control styles.
enum
{
    kShadowText = 1 << 2,
    k3DIn = 1 << 7,
    k3DOut = 1 << 8,
    kCheckStyle = 1 << 10,
    kNoTextStyle = 1 << 11,
    kNoDrawStyle = 1 << 12,
    kNoFrame = 1 << 14
};

class CControlListener
{
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    // Nonzero takes a click with a modifier or the right button before the control sees it.
    virtual int32_t controlModifierClicked(CControl*, CButtonState) { return 0; }
    virtual void controlBeginEdit(CControl*) {}
    virtual void controlEndEdit(CControl*) {}
    virtual void controlTagWillChange(CControl*) {}
    virtual void controlTagDidChange(CControl*) {}
};

class CControl : public CView
{
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);
    CControl(const CControl& other);

    static constexpr IdStringPtr kMessageValueChanged = "kMessageValueChanged";
    static constexpr IdStringPtr kMessageBeginEdit = "kMessageBeginEdit";
    static constexpr IdStringPtr kMessageEndEdit = "kMessageEndEdit";
    static constexpr IdStringPtr kMessageTagWillChange = "kMessageTagWillChange";
    static constexpr IdStringPtr kMessageTagDidChange = "kMessageTagDidChange";

    static int32_t kZoomModifier;
    static int32_t kDefaultValueModifier;

    // Limited to getMin()..getMax(); a change tells the dependents.
    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    virtual void setValueNormalized(float normalized);
    virtual float getValueNormalized() const;
    virtual void setMin(float minimum) { vmin = minimum; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float maximum) { vmax = maximum; }
    virtual float getMax() const { return vmax; }
    virtual void setOldValue(float old) { oldValue = old; }
    virtual float getOldValue() const { return oldValue; }
    virtual void setDefaultValue(float defaultValue) { this->defaultValue = defaultValue; }
    virtual float getDefaultValue() const { return defaultValue; }
    // Limits the value field in place.
    virtual void bounceValue();
    // A left click with the default-value modifier sets the default value; true when the
    // click was such a click.
    virtual bool checkDefaultValue(CButtonState buttons);

    // Reports a change to the listener and the dependents.
    virtual void valueChanged();
    bool isDirty() const override;
    void setDirty(bool state = true) override;

    virtual void setTag(int32_t newTag);
    int32_t getTag() const { return tag; }
    virtual void beginEdit();
    virtual void endEdit();
    CControlListener* getListener() const { return listener; }
    void setListener(CControlListener* newListener) { listener = newListener; }
    void setWheelInc(float increment) { wheelInc = increment; }
    float getWheelInc() const { return wheelInc; }
    // Lets the editor and the host catch up during a drag.
    void doIdleStuff();

    static int32_t mapVstKeyModifier(int32_t vstModifier);

    CLASS_METHODS(CControl, CView)

protected:
    CControlListener* listener;
    int32_t tag;
    float value = 0.f;
    float oldValue = 1.f;
    float defaultValue = 0.5f;
    float vmin = 0.f;
    float vmax = 1.f;
    float wheelInc = 0.1f;
};

// A control drawn from a film strip of equal pictures stacked top to bottom.
class IMultiBitmapControl
{
public:
    virtual ~IMultiBitmapControl() = default;

    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    virtual int32_t getNumSubPixmaps() const { return subPixmaps; }

protected:
    CCoord heightOfOneImage = 0;
    int32_t subPixmaps = 0;
};

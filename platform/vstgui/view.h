// CView: a rectangle of the editor window that draws itself and may take mouse and keys.
#pragma once

#include "vstgui/baseobject.h"
#include "vstgui/buttonstate.h"
#include "vstgui/geometry.h"

#include "aeffectx.h"

#include <atomic>

class CBitmap;
class CDrawContext;
class CFrame;

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    CView(const CView& other);
    ~CView() override;

    // Drawing: the background picture over the whole view.
    virtual void draw(CDrawContext* context);
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }

    // Dirty views are redrawn at the next idle; invalid() redraws at the next paint.
    virtual bool isDirty() const { return dirty.load(std::memory_order_relaxed); }
    virtual void setDirty(bool state = true) { dirty.store(state, std::memory_order_relaxed); }
    virtual void invalid();
    virtual void invalidRect(const CRect& rect);

    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    virtual void setMouseEnabled(bool state = true) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setTransparency(bool state) { transparent = state; }
    bool getTransparency() const { return transparent; }
    void setWantsFocus(bool state) { focus = state; }
    bool wantsFocus() const { return focus; }
    void setWantsIdle(bool state) { idle = state; }
    bool wantsIdle() const { return idle; }
    virtual void onIdle() {}

    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    CRect& getMouseableArea(CRect& rect) const;
    const CRect& getMouseableArea() const { return mouseableArea; }
    const CRect& getViewSize() const { return size; }
    CRect& getViewSize(CRect& rect) const;
    // Moves or resizes the view; the mouse area stays.
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }

    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return pBackground; }

    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    // The horizontal axis turns the other way. Not virtual, so that views override only the
    // form above.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons);
    // -1: the key is not taken.
    virtual int32_t onKeyDown(VstKeyCode& keyCode);
    virtual int32_t onKeyUp(VstKeyCode& keyCode);

    virtual CFrame* getFrame() const { return frame; }
    CView* getParentView() const { return parent; }
    virtual bool attached(CView* parentView);
    virtual bool removed(CView* parentView);
    bool isAttached() const { return parent != nullptr; }
    // The frame holds no nested containers, so view and frame coordinates are the same.
    CPoint& localToFrame(CPoint& point) const { return point; }
    CPoint& frameToLocal(CPoint& point) const { return point; }

    CLASS_METHODS(CView, CBaseObject)

protected:
    CRect size;
    CRect mouseableArea;
    CBitmap* pBackground = nullptr;

private:
    CFrame* frame = nullptr;
    CView* parent = nullptr;
    std::atomic<bool> dirty{false};
    bool visible = true;
    bool mouseEnabled = true;
    bool transparent = false;
    bool focus = false;
    bool idle = false;
};

// CView: a rectangle of the editor window that draws itself and may take mouse and keys.
#include "vstgui/view.h"

#include "vstgui/bitmap.h"
#include "vstgui/drawcontext.h"
#include "vstgui/frame.h"

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

// The copy shares the background bitmap and takes its own reference, which its destructor
// releases.
CView::CView(const CView& other)
    : CBaseObject(other), size(other.size), mouseableArea(other.mouseableArea),
      pBackground(other.pBackground), dirty(other.isDirty()), visible(other.visible),
      mouseEnabled(other.mouseEnabled), transparent(other.transparent), focus(other.focus),
      idle(other.idle)
{
    if (pBackground)
        pBackground->remember();
}

CView::~CView()
{
    if (pBackground)
        pBackground->forget();
}

void CView::draw(CDrawContext* context)
{
    // Drawn at offset (0,0) over the whole view box.
    if (pBackground)
        pBackground->draw(context, size, CPoint(0, 0));
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    // The rectangle is ignored and the whole view draws.
    draw(context);
}

void CView::invalid()
{
    // The dirty flag is cleared because the frame's pending region now carries the repaint;
    // without a frame, or while hidden, nothing is queued.
    setDirty(false);
    invalidRect(size);
}

void CView::invalidRect(const CRect& rect)
{
    // A hidden view, or one not attached to a frame, adds nothing to the pending region.
    if (frame && visible)
        frame->invalidRect(rect);
}

void CView::setVisible(bool state)
{
    if (state == visible)
        return;
    // Hidden, the view no longer reaches the frame: what lies beneath is repainted first.
    if (!state)
        invalid();
    visible = state;
    // Invalidated after visible is set, because invalidRect reaches the frame only for a visible
    // view.
    if (state)
        invalid();
}

CRect& CView::getMouseableArea(CRect& rect) const
{
    rect = mouseableArea;
    return rect;
}

CRect& CView::getViewSize(CRect& rect) const
{
    rect = size;
    return rect;
}

void CView::setViewSize(const CRect& rect, bool invalid)
{
    size = rect;
    // Only the dirty flag is set; the frame's region is not told, and the mouseable area keeps its
    // old rectangle.
    if (invalid)
        setDirty();
}

void CView::setBackground(CBitmap* background)
{
    // Remember comes before forget, so setting the bitmap already held never drops its count to
    // zero in between.
    if (background)
        background->remember();
    if (pBackground)
        pBackground->forget();
    pBackground = background;
    setDirty();
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    // Tests the mouseable area, which can differ from the drawn size after setViewSize.
    return where.isInside(mouseableArea);
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&)
{
    return false;
}

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                    const CButtonState& buttons)
{
    // The horizontal axis is flipped: a distance of 1 on X reaches the one-axis onWheel as -1.
    const float turned = axis == kMouseWheelAxisX ? -distance : distance;
    return onWheel(where, turned, buttons);
}

int32_t CView::onKeyDown(VstKeyCode&)
{
    // -1 tells the caller the key was not used.
    return -1;
}

int32_t CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

bool CView::attached(CView* parentView)
{
    parent = parentView;
    // The frame comes from the parent, so a parent that is not yet in a frame leaves this view
    // without one.
    frame = parentView ? parentView->getFrame() : nullptr;
    return true;
}

bool CView::removed(CView*)
{
    parent = nullptr;
    frame = nullptr;
    return true;
}

// CFrame: the editor window's root view; owns its views, dispatches events, paints.
#include "vstgui/frame.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/control.h"
#include "vstgui/drawcontext.h"
#include "vstgui/framepainting.h"
#include "vstgui/platformwindow.h"

#include <algorithm>

namespace
{
CRect atOrigin(const CRect& size)
{
    return CRect(0, 0, size.getWidth(), size.getHeight());
}

bool isModifierClick(const CButtonState& buttons)
{
    return (buttons & (kAlt | kShift | kControl | kApple | kRButton)) != 0;
}

bool takesMouse(const CView* view)
{
    return view->isVisible() && view->getMouseEnabled();
}
} // namespace

// The platform window is created with this frame as its target; whether the host's parent window
// is offscreen comes from the editor, and is false without one.
CFrame::CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor)
    : CView(atOrigin(size)), editor(editor), systemWindow(systemWindow), window(nullptr)
{
    window = createPlatformWindow(systemWindow, editor && editor->isParentOffscreen(), this);
}

CFrame::~CFrame()
{
    // The window goes first: nothing may reach the views while they are released.
    delete window;
    window = nullptr;
    // Each view is told it was removed and then has its reference released, the one that addView
    // took over from the caller.
    for (CView* view : views)
    {
        view->removed(this);
        view->forget();
    }
}

bool CFrame::addView(CView* view)
{
    if (!view)
        return false;
    // Views are kept in the order added: the last one is drawn last and is the topmost for the
    // mouse.
    views.push_back(view);
    view->attached(this);
    // The new view's area is queued for repaint so that it appears at the next paint.
    view->invalid();
    return true;
}

bool CFrame::removeView(CView* view, bool withForget)
{
    auto found = std::find(views.begin(), views.end(), view);
    if (found == views.end())
        return false;
    view->invalid();
    views.erase(found);
    // Clears any pointer the frame keeps to the view, so that no later press, move or key reaches
    // a view that is gone.
    forgetView(view);
    view->removed(this);
    if (withForget)
        view->forget();
    return true;
}

bool CFrame::removeAll(bool withForget)
{
    // Each call erases the last view, so the loop ends once the list is empty; the result is true
    // even with no views.
    while (!views.empty())
        removeView(views.back(), withForget);
    return true;
}

CView* CFrame::getView(int32_t index) const
{
    // Any index outside the list, negative or too large, yields null.
    return index >= 0 && index < getNbViews() ? views[index] : nullptr;
}

void CFrame::forgetView(CView* view)
{
    if (mouseDownView == view)
        mouseDownView = nullptr;
    if (hoverView == view)
        hoverView = nullptr;
    if (focusView == view)
        focusView = nullptr;
}

void CFrame::draw(CDrawContext* context)
{
    drawRect(context, size);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    for (CView* view : views)
    {
        if (!view->isVisible() || !view->checkUpdate(updateRect))
            continue;
        // The clip is the view's rectangle within updateRect: a view at 10,10,60,60 with an update
        // of 40,0,100,100 is clipped to 40,10,60,60.
        CRect clip = view->getViewSize();
        clip.normalize();
        clip.bound(updateRect);
        // Each view starts from the same state and cannot leak its own to the next.
        context->saveGlobalState();
        context->setClipRect(clip);
        context->setCurrentView(view);
        view->drawRect(context, updateRect);
        context->restoreGlobalState();
    }
    // No view stays current once the views are drawn.
    context->setCurrentView(nullptr);
}

void CFrame::invalidRect(const CRect& rect)
{
    // Without a platform window the region is dropped.
    if (window)
        window->invalidRect(rect);
}

void CFrame::setDirty(bool state)
{
    CView::setDirty(state);
    if (state)
        for (CView* view : views)
            view->setDirty(true);
}

void CFrame::idle()
{
    for (CView* view : views)
        if (view->isVisible() && view->isDirty())
            view->invalid();
}

void CFrame::paintPending(CDrawContext* context)
{
    // Taking the region empties it, so a second call with nothing new invalidated draws nothing.
    const CRect area = takePendingFrameArea(this);
    if (!area.isEmpty())
        drawRect(context, area);
}

void CFrame::doIdleStuff()
{
    if (editor)
        editor->doIdleStuff();
}

CView* CFrame::viewForMouseAt(const CPoint& where) const
{
    // Searched from the last added, the topmost; the mouse area's edges count as inside.
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        if (takesMouse(*view) && where.isInside((*view)->getMouseableArea()))
            return *view;
    return nullptr;
}

void CFrame::updateHover(CPoint& where, const CButtonState& buttons)
{
    CView* hovered = viewForMouseAt(where);
    // Nothing is sent while the pointer stays over the same view; on a change the old view hears
    // it left before the new one hears it entered.
    if (hovered == hoverView)
        return;
    if (hoverView)
        hoverView->onMouseExited(where, buttons);
    hoverView = hovered;
    if (hoverView)
        hoverView->onMouseEntered(where, buttons);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    for (auto it = views.rbegin(); it != views.rend(); ++it)
    {
        CView* view = *it;
        if (!takesMouse(view) || !view->hitTest(where, buttons))
            continue;
        CControl* control = dynamic_cast<CControl*>(view);
        // A listener that answers a modifier click with nonzero takes the whole press: the view
        // gets neither focus nor the press.
        if (control && control->getListener() && isModifierClick(buttons) &&
            control->getListener()->controlModifierClicked(control, buttons) != 0)
            return kMouseEventHandled;
        if (view->wantsFocus())
            setFocusView(view);
        CMouseEventResult result = view->onMouseDown(where, buttons);
        // Only kMouseEventHandled captures the view for later moves and the release; any other
        // handled result ends the dispatch with nothing captured.
        if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented)
        {
            if (result == kMouseEventHandled)
                mouseDownView = view;
            return result;
        }
        // A view that did not handle the press passes it to the views below only when it is
        // transparent.
        if (!view->getTransparency())
            return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CMouseEventResult result = kMouseEventNotHandled;
    if (mouseDownView)
    {
        CView* view = mouseDownView;
        // Capture ends before the view runs, so nothing its release leads to finds it still
        // captured.
        mouseDownView = nullptr;
        result = view->onMouseUp(where, buttons);
    }
    updateHover(where, buttons);
    return result;
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    updateHover(where, buttons);
    if (mouseDownView)
    {
        CMouseEventResult result = mouseDownView->onMouseMoved(where, buttons);
        // A move with no button held comes after a release the window never saw (another
        // client took the pointer, the host hid the window): the view has ended its gesture
        // on it, and the mouse is free again whatever the view answers.
        if (result != kMouseEventHandled || buttons.getButtonState() == 0)
            mouseDownView = nullptr;
        return result;
    }
    if (hoverView)
        return hoverView->onMouseMoved(where, CButtonState(buttons.getModifierState()));
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    if (hoverView)
    {
        CView* view = hoverView;
        // Cleared first, so the view is no longer the hover view while it handles leaving.
        hoverView = nullptr;
        view->onMouseExited(where, buttons);
    }
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    bool handled = false;
    // While a view holds the mouse the wheel goes to no view; the hover is still brought up to
    // date, on a copy since updateHover takes a changeable point.
    if (!mouseDownView)
    {
        CView* view = viewForMouseAt(where);
        if (view)
            handled = view->onWheel(where, distance, buttons);
    }
    CPoint point = where;
    updateHover(point, buttons);
    return handled;
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode)
{
    // -1 when there is no focus view or its mouse is disabled.
    return focusView && focusView->getMouseEnabled() ? focusView->onKeyDown(keyCode) : -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode)
{
    return focusView && focusView->getMouseEnabled() ? focusView->onKeyUp(keyCode) : -1;
}

bool CFrame::isOpen() const
{
    // A frame without an editor counts as open.
    return !editor || editor->getFrame() == this;
}

void CFrame::beginEdit(int32_t index)
{
    if (editor)
        editor->beginEdit(index);
}

void CFrame::endEdit(int32_t index)
{
    if (editor)
        editor->endEdit(index);
}

int32_t CFrame::getKnobMode() const
{
    // Without an editor, knobs use kLinearMode.
    return editor ? editor->getKnobMode() : kLinearMode;
}

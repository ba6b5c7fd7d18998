// CFrame: the editor window's root view; owns its views, dispatches events, paints.
// FrameHold: keeps a frame alive while what it dispatches runs.
#pragma once

#include "vstgui/view.h"

#include <vector>

class IPlatformWindow;
class VSTGUIEditorInterface;

class CFrame : public CView
{
public:
    // systemWindow is what the host passed to the editor's open.
    CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    CFrame* getFrame() const override { return const_cast<CFrame*>(this); }
    VSTGUIEditorInterface* getEditor() const { return editor; }
    IPlatformWindow* getPlatformWindow() const { return window; }
    void* getSystemWindow() const { return systemWindow; }

    // Takes over the caller's reference.
    bool addView(CView* view);
    bool removeView(CView* view, bool withForget = true);
    bool removeAll(bool withForget = true);
    int32_t getNbViews() const { return static_cast<int32_t>(views.size()); }
    CView* getView(int32_t index) const;

    void draw(CDrawContext* context) override;
    // Draws each visible view that overlaps updateRect, in the order added, clipped to
    // its own rectangle within updateRect.
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void invalid() override { invalidRect(size); }
    // Marking the frame marks every view, so that all of them redraw at the next idle.
    void setDirty(bool state = true) override;
    void invalidRect(const CRect& rect) override;
    // Queues every visible, dirty view for painting.
    void idle();
    // Draws the region waiting to be painted, which is then empty.
    void paintPending(CDrawContext* context);
    void doIdleStuff();

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    // The pointer left the window.
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance,
                 const CButtonState& buttons) override;
    using CView::onWheel;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;
    void setFocusView(CView* view) { focusView = view; }
    CView* getFocusView() const { return focusView; }

    // False once its editor has let go of it (the host closed the editor): a hold may keep
    // it a little longer, but no more of the window's events reach it.
    bool isOpen() const;

    void beginEdit(int32_t index);
    void endEdit(int32_t index);
    int32_t getKnobMode() const;

private:
    // The topmost visible, mouse-enabled view whose mouse area holds the point.
    CView* viewForMouseAt(const CPoint& where) const;
    void updateHover(CPoint& where, const CButtonState& buttons);
    void forgetView(CView* view);

    VSTGUIEditorInterface* const editor;
    void* const systemWindow;
    IPlatformWindow* window;
    std::vector<CView*> views;
    CView* mouseDownView = nullptr;
    CView* hoverView = nullptr;
    CView* focusView = nullptr;
};

// The host may close the editor from inside what an event leads to (a control's change
// reaching it): the frame, its views and its window stay while a hold lasts, and go then.
class FrameHold
{
public:
    explicit FrameHold(CFrame* frame) : frame(frame) { frame->remember(); }
    ~FrameHold() { frame->forget(); }
    FrameHold(const FrameHold&) = delete;
    FrameHold& operator=(const FrameHold&) = delete;

private:
    CFrame* const frame;
};

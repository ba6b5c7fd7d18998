// ControlFrame: a bare frame holding one control, for driving it with the mouse, wheel and
// keys and checking what it repaints.
#pragma once

#include "vstgui/frame.h"
#include "vstgui/recordingdrawcontext.h"

#include <memory>

class ControlFrame
{
public:
    // Takes over the view, which starts painted (nothing waits to be redrawn) and has the
    // key focus.
    explicit ControlFrame(CView* view, const CRect& size = CRect(0, 0, 400, 300))
        : frame(new CFrame(size, nullptr, nullptr)), size(size)
    {
        frame->addView(view);
        frame->setFocusView(view);
        paint();
    }
    ~ControlFrame() { frame->forget(); }
    ControlFrame(const ControlFrame&) = delete;
    ControlFrame& operator=(const ControlFrame&) = delete;

    CMouseEventResult press(CCoord x, CCoord y, int32_t buttons = kLButton)
    {
        CPoint where(x, y);
        return frame->onMouseDown(where, buttons);
    }
    void move(CCoord x, CCoord y, int32_t buttons = kLButton)
    {
        CPoint where(x, y);
        frame->onMouseMoved(where, buttons);
    }
    void release(CCoord x, CCoord y, int32_t buttons = kLButton)
    {
        CPoint where(x, y);
        frame->onMouseUp(where, buttons);
    }
    void click(CCoord x, CCoord y, int32_t buttons = kLButton)
    {
        press(x, y, buttons);
        release(x, y, buttons);
    }
    bool wheel(CCoord x, CCoord y, float distance, int32_t buttons = 0)
    {
        return frame->onWheel(CPoint(x, y), distance, buttons);
    }
    // A key press for the focus view; modifiers are the host's (MODIFIER_SHIFT, ...).
    int32_t key(unsigned char virt, unsigned char modifiers = 0)
    {
        VstKeyCode code{0, virt, modifiers};
        return frame->onKeyDown(code);
    }

    // The editor's idle and the window's paint: what the views marked dirty or invalid draw.
    std::unique_ptr<RecordingDrawContext> paint()
    {
        auto context = std::make_unique<RecordingDrawContext>(size);
        frame->idle();
        frame->paintPending(context.get());
        return context;
    }
    bool repaints() { return !paint()->ops().empty(); }

    CFrame* const frame;

private:
    const CRect size;
};

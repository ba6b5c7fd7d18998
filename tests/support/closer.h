// Closer: a view that closes its editor from inside a press, as a control whose change makes
// the host close the editor does.
#pragma once

#include "vstgui/frame.h"

class Closer : public CView
{
public:
    // frame is where the editor keeps its frame, released here as a closing editor does.
    Closer(const CRect& size, CFrame*& frame) : CView(size), frame(frame) {}
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        CFrame* closing = frame;
        frame = nullptr;
        closing->forget();
        // The handler goes on after the close, as a control reporting its change does.
        invalid();
        return kMouseEventHandled;
    }

private:
    CFrame*& frame;
};

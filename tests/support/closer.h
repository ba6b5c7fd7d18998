// Closer: a view that closes its editor from inside a press, as a control whose change makes
// the host close the editor does; and ClosingEditor, an editor whose window holds one.
#pragma once

#include "inputprobe.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/frame.h"

#include <functional>
#include <utility>

class Closer : public CView
{
public:
    // frame is where the editor keeps its frame, released here as a closing editor does;
    // then hostGoesOn runs, as what the host does next inside the same call.
    Closer(const CRect& size, CFrame*& frame, std::function<void()> hostGoesOn = nullptr)
        : CView(size), frame(frame), hostGoesOn(std::move(hostGoesOn))
    {
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        CFrame* closing = frame;
        frame = nullptr;
        closing->forget();
        if (hostGoesOn)
            hostGoesOn();
        // The handler goes on after the close, as a control reporting its change does.
        invalid();
        return kMouseEventHandled;
    }

private:
    CFrame*& frame;
    const std::function<void()> hostGoesOn;
};

// An editor whose frame shows in the host's window with a Closer in its corner, over a probe
// of what else reaches the frame, which has the key focus.
class ClosingEditor : public AEffGUIEditor
{
public:
    explicit ClosingEditor(std::function<void()> hostGoesOn = nullptr)
        : AEffGUIEditor(nullptr), hostGoesOn(std::move(hostGoesOn))
    {
    }
    ~ClosingEditor() override { probe->forget(); }
    bool open(void* parent) override
    {
        AEffGUIEditor::open(parent);
        frame = new CFrame(CRect(0, 0, 200, 100), parent, this);
        probe->remember();
        frame->addView(probe);
        frame->setFocusView(probe);
        frame->addView(new Closer(CRect(0, 0, 20, 20), frame, hostGoesOn));
        return true;
    }

    // The editor's as well as the frame's.
    InputProbe* const probe = new InputProbe(CRect(0, 0, 200, 100));

private:
    const std::function<void()> hostGoesOn;
};

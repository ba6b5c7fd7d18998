// A view on its own in a test: owned by a pointer that forgets it, and drawn into a
// recording context as its frame would draw it.
#pragma once

#include "vstgui/recordingdrawcontext.h"
#include "vstgui/view.h"

#include <memory>

struct Forget
{
    void operator()(CBaseObject* object) const { object->forget(); }
};

// The view drawn into a recording context over `area`, its operations marked as its own.
inline std::unique_ptr<RecordingDrawContext> recordDrawing(CView* view, const CRect& area)
{
    auto context = std::make_unique<RecordingDrawContext>(area);
    context->setCurrentView(view);
    view->draw(context.get());
    return context;
}

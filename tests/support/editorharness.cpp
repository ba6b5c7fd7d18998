// EditorHarness: a plug-in created through its factory with its editor open on a headless
// window, driven by the host's editor calls and by mouse and key events.
#include "editorharness.h"

#include "framemouse.h"

#include <thread>

EditorHarness::EditorHarness(Factory factory) : effect(factory(StubHost::callback))
{
    // The interval is a static of AEffGUIEditor, so setting it here holds for every editor in the
    // process, including those of harnesses made later.
    AEffGUIEditor::idleStuffInterval = 0;
}

EditorHarness::~EditorHarness()
{
    // effect is null once effClose has gone through dispatch(), so a test that closed the plug-in
    // itself gets no second effClose here.
    if (!effect)
        return;
    // editor() dereferences effect, so this check has to stay after the null test above.
    if (editor() && editor()->isOpen())
        close();
    dispatch(effClose);
}

AEffGUIEditor* EditorHarness::editor() const
{
    return static_cast<AEffGUIEditor*>(effect->getEditor());
}

VstIntPtr EditorHarness::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    // The record is read before effect is cleared, so the effClose call still reaches the
    // dispatcher while plugin() already answers null and the destructor skips its own effClose.
    AEffect* record = effect->getAeffect();
    if (opcode == effClose)
        effect = nullptr;
    return record->dispatcher(record, opcode, index, value, ptr, opt);
}

CRect EditorHarness::editorRect()
{
    ERect* rect = nullptr;
    // effEditGetRect writes a pointer to the plug-in's rectangle into rect; a zero answer and a
    // null pointer both give the empty CRect.
    if (!dispatch(effEditGetRect, 0, 0, &rect) || !rect)
        return CRect();
    return CRect(rect->left, rect->top, rect->right, rect->bottom);
}

bool EditorHarness::open()
{
    // The address of the int member serves as the parent window handle.
    return dispatch(effEditOpen, 0, 0, &hostWindow) != 0;
}

void EditorHarness::close()
{
    dispatch(effEditClose);
}

CFrame* EditorHarness::frame() const
{
    // Null while the editor is closed, so frame() and window() report nothing before open() and
    // after close().
    return editor() ? editor()->getFrame() : nullptr;
}

HeadlessWindow* EditorHarness::window() const
{
    // dynamic_cast gives null when the frame's platform window is not a HeadlessWindow.
    return frame() ? dynamic_cast<HeadlessWindow*>(frame()->getPlatformWindow()) : nullptr;
}

void EditorHarness::press(CCoord x, CCoord y, int32_t buttons)
{
    pressAt(frame(), x, y, buttons);
}

void EditorHarness::move(CCoord x, CCoord y, int32_t buttons)
{
    moveTo(frame(), x, y, buttons);
}

void EditorHarness::release(CCoord x, CCoord y, int32_t buttons)
{
    releaseAt(frame(), x, y, buttons);
}

void EditorHarness::click(CCoord x, CCoord y, int32_t buttons)
{
    press(x, y, buttons);
    release(x, y, buttons);
}

void EditorHarness::wheel(CCoord x, CCoord y, float distance, int32_t buttons)
{
    frame()->onWheel(CPoint(x, y), distance, buttons);
}

void EditorHarness::key(unsigned char virt, unsigned char modifiers)
{
    // The key code travels in value and the modifiers in opt, the float argument.
    dispatch(effEditKeyDown, 0, virt, nullptr, modifiers);
}

void EditorHarness::idle()
{
    dispatch(effEditIdle);
}

void EditorHarness::hostSets(VstInt32 index, float value)
{
    // The value goes straight to setParameter, not through the dispatcher; the idle after it lets
    // the editor take the change up.
    effect->setParameter(index, value);
    idle();
}

std::unique_ptr<RecordingDrawContext> EditorHarness::paint()
{
    // paintPending draws only what has been invalidated since the last paint, unlike paintAll's
    // full draw.
    auto context = std::make_unique<RecordingDrawContext>(frame()->getViewSize());
    frame()->paintPending(context.get());
    return context;
}

void EditorHarness::idleAndPaintWhile(
    int rounds, const std::function<void(const std::atomic<bool>& windowDone)>& other,
    const std::function<void(int round)>& eachRound)
{
    std::atomic<bool> windowDone{false};
    // The thread captures the local flag by reference, so it must be joined before this function
    // returns.
    std::thread second([&other, &windowDone] { other(windowDone); });
    for (int i = 0; i < rounds; i++)
    {
        // eachRound runs before the idle, so what it does shows in the same round's paint.
        if (eachRound)
            eachRound(i);
        idle();
        paint();
    }
    // Set only after the last round, so other can keep working until it sees the flag.
    windowDone = true;
    second.join();
    idle();
}

std::unique_ptr<RecordingDrawContext> EditorHarness::paintAll()
{
    auto context = std::make_unique<RecordingDrawContext>(frame()->getViewSize());
    frame()->draw(context.get());
    return context;
}

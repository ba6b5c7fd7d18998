// AEffGUIEditor: binds a toolkit frame to the plug-in's VST 2.4 editor, with the interface
// the frame uses to reach its editor.
#include "vstgui/aeffguieditor.h"

#include "vstgui/platformwindow.h"

#include "audioeffectx.h"

#include <chrono>

namespace
{
int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

AudioEffectX* effectX(AudioEffect* effect)
{
    return static_cast<AudioEffectX*>(effect);
}
} // namespace

int32_t AEffGUIEditor::knobMode = kCircularMode;
int32_t AEffGUIEditor::idleStuffInterval = 100;
int64_t (*AEffGUIEditor::idleClock)() = steadyMilliseconds;

AEffGUIEditor::AEffGUIEditor(void* effect)
    : AEffEditor(static_cast<AudioEffect*>(effect)), rect()
{
    if (!this->effect)
        return;
    this->effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    if (frame)
    {
        CFrame* open = frame;
        frame = nullptr;
        open->forget();
    }
    systemWindow = nullptr;
}

bool AEffGUIEditor::getRect(ERect** ppRect)
{
    *ppRect = &rect;
    return true;
}

bool AEffGUIEditor::open(void* ptr)
{
    AEffEditor::open(ptr);
    return true;
}

bool AEffGUIEditor::openOffscreen(OffscreenCanvas* canvas)
{
    // The editor's own open builds its frame, which asks isParentOffscreen.
    openingOffscreen = true;
    const bool opened = open(canvas);
    openingOffscreen = false;
    return opened;
}

void AEffGUIEditor::idle()
{
    if (inIdleStuff || !frame)
        return;
    CFrame* const shown = frame;
    const FrameHold hold(shown);
    IPlatformWindow* window = shown->getPlatformWindow();
    window->handleEvents();
    // The events may have closed the editor: its frame goes with the hold.
    if (frame != shown)
        return;
    if (redrawRequested.exchange(false, std::memory_order_relaxed))
        shown->setDirty(true);
    shown->idle();
    window->paint();
}

bool AEffGUIEditor::setKnobMode(VstInt32 mode)
{
    knobMode = mode;
    return true;
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode)
{
    return frame && frame->onKeyDown(keyCode) != -1;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode)
{
    return frame && frame->onKeyUp(keyCode) != -1;
}

void AEffGUIEditor::beginEdit(int32_t index)
{
    if (effect)
        effectX(effect)->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index)
{
    if (effect)
        effectX(effect)->endEdit(index);
}

void AEffGUIEditor::doIdleStuff()
{
    // A drag of a window the host has closed from inside the drag's report asks it nothing.
    if (inIdleStuff || !frame)
        return;
    const int64_t now = idleClock();
    if (idleStuffInterval > 0 && lastIdleStuff != 0 && now - lastIdleStuff < idleStuffInterval)
        return;
    lastIdleStuff = now;
    inIdleStuff = true;
    idle();
    if (frame)
    {
        frame->idle();
        frame->getPlatformWindow()->paint();
    }
    inIdleStuff = false;
    if (effect)
        effect->masterIdle();
}

bool AEffGUIEditor::isShowing() const
{
    return systemWindow && frame && frame->getPlatformWindow()->isVisible();
}

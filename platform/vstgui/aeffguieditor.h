// AEffGUIEditor: binds a toolkit frame to the plug-in's VST 2.4 editor, with the interface
// the frame uses to reach its editor.
#pragma once

#include "vstgui/control.h"
#include "vstgui/frame.h"

#include "aeffeditor.h"

#include <atomic>
#include <cstdint>

class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;

    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return kLinearMode; }
    virtual void beginEdit(int32_t) {}
    virtual void endEdit(int32_t) {}
    virtual CFrame* getFrame() const { return frame; }
    // True while the editor opens on an OffscreenCanvas instead of a window: the frame asks
    // as it is built.
    virtual bool isParentOffscreen() const { return false; }

protected:
    CFrame* frame = nullptr;
};

struct OffscreenCanvas;

class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface
{
public:
    // Becomes the effect's editor.
    explicit AEffGUIEditor(void* effect);
    // An editor deleted while open closes its window first.
    ~AEffGUIEditor() override;

    bool getRect(ERect** ppRect) override;
    // Takes the host's window; the editor builds its frame itself, and releases it in its
    // close.
    bool open(void* ptr) override;
    // Opens the editor on our own host's canvas instead of a window (see OffscreenCanvas):
    // open with the canvas as the parent, which the platform then paints into.
    bool openOffscreen(OffscreenCanvas* canvas);
    // Hands the window's events to the frame, then paints what changed.
    void idle() override;
    // The plug-in's parameter changes, normalised.
    virtual void setParameter(VstInt32, float) {}
    bool setKnobMode(VstInt32 mode) override;
    int32_t getKnobMode() const override { return knobMode; }
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    // Idle work during a drag, at most once per idleStuffInterval.
    void doIdleStuff() override;
    bool isParentOffscreen() const override { return openingOffscreen; }
    // A host window, a frame, and the frame's window visible.
    bool isShowing() const;
    // Safe from any thread: every view of the window is redrawn at the next idle.
    void requestRedraw() { redrawRequested.store(true, std::memory_order_relaxed); }

    static int32_t knobMode;
    // Milliseconds between two idle calls from a drag; 0 lets every call through.
    static int32_t idleStuffInterval;
    // The clock of that throttle, in milliseconds.
    static int64_t (*idleClock)();

protected:
    ERect rect;

private:
    std::atomic<bool> redrawRequested{false};
    bool openingOffscreen = false;
    bool inIdleStuff = false;
    int64_t lastIdleStuff = 0;
};

// EditorHarness: a plug-in created through its factory with its editor open on a headless
// window, driven by the host's editor calls and by mouse and key events.
#pragma once

#include "stubhost.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/platformwindow.h"
#include "vstgui/recordingdrawcontext.h"

#include "audioeffect.h"

#include <atomic>
#include <functional>
#include <memory>

class EditorHarness
{
public:
    typedef AudioEffect* (*Factory)(audioMasterCallback);

    // Creates the plug-in; the editor stays closed until open(). A test's idles come closer
    // together than a host's, so each one does the editors' idle work.
    explicit EditorHarness(Factory factory);
    // Closes the editor when open, then the plug-in, as a host does.
    ~EditorHarness();
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    AudioEffect* plugin() const { return effect; }
    AEffGUIEditor* editor() const;
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.f);
    // effEditGetRect's answer, or an empty rectangle.
    CRect editorRect();

    // effEditOpen on a stand-in host window, and effEditClose.
    bool open();
    void close();
    CFrame* frame() const;
    HeadlessWindow* window() const;

    void press(CCoord x, CCoord y, int32_t buttons = kLButton);
    void move(CCoord x, CCoord y, int32_t buttons = kLButton);
    void release(CCoord x, CCoord y, int32_t buttons = kLButton);
    // A press and a release at the same point.
    void click(CCoord x, CCoord y, int32_t buttons = kLButton);
    void wheel(CCoord x, CCoord y, float distance, int32_t buttons = 0);
    void key(unsigned char virt, unsigned char modifiers = 0);
    // effEditIdle.
    void idle();
    // A host's change, as its automation sends it, and the window's next idle.
    void hostSets(VstInt32 index, float value);
    // Draws what is waiting to be painted.
    std::unique_ptr<RecordingDrawContext> paint();
    // Runs `other` on a second thread, as a host's audio thread, while this one idles and
    // paints `rounds` times, each time after `eachRound` when given (the user's hand); then
    // tells it the window has stopped idling, joins it and idles once more, so that what it
    // did last shows.
    void idleAndPaintWhile(int rounds,
                           const std::function<void(const std::atomic<bool>& windowDone)>& other,
                           const std::function<void(int round)>& eachRound = nullptr);
    // Draws the whole window.
    std::unique_ptr<RecordingDrawContext> paintAll();

    StubHost host;

private:
    AudioEffect* effect;
    int hostWindow = 0;
};

// CPluginEditor: what every plug-in window does alike around its own controls (size from the
// background picture, frame, background, version label, info button, the pull of every
// parameter when it opens, close, the control-to-host path).
#pragma once

#include "myanimknob.h"
#include "myoptionmenu.h"
#include "urlbutton.h"

#include "vstplugin.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/buttons.h"
#include "vstgui/paramdisplay.h"

#include <atomic>
#include <cstdint>

class CPluginEditor : public AEffGUIEditor, public CControlListener
{
public:
    ~CPluginEditor() override;

    // Builds the window in the host's window, then gives every control its parameter's value;
    // false, and closed again, when the platform could not make the window.
    bool open(void* systemWindow) override;
    // Ends the edits a control began and has not ended (a drag under way), then releases
    // the frame with every view.
    void close() override;
    // The host hears of every edit a control of the open window begins, and of its end once:
    // a begin after close, an end that comes after close has ended the edit, or one that no
    // begin went before, stays here.
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    // A change of a control of the open window goes to the host as an automated parameter
    // change, and to the parameter's other controls.
    void valueChanged(CControl* control) override;
    // Safe from any thread, since hosts automate from their audio thread: the value is only
    // kept, and the controls follow at the next idle, on the window's own thread.
    void setParameter(VstInt32 index, float value) final;
    // Moves the controls of every parameter changed since the last idle, in the order of
    // their latest changes, lets the binding handle events and paint, then refreshes the
    // read-outs while the window shows.
    void idle() override;

protected:
    // The window's size is known from here on, before the host opens it. numParams values
    // are pulled when the window opens; without an info page there is no info button.
    CPluginEditor(AudioEffect* effect, VstInt32 numParams, const char* infoPage);

    CVSTPlugin* plugin() const;

    // The steps of open and close where each window adds its own pictures and controls:
    // pictures load after "gui.png" and before "info.png", controls join the frame after the
    // furniture and before the editor holds it, pictures are let go once it does, and the
    // control pointers are cleared after the frame is released.
    virtual void loadPictures() {}
    virtual void addControls(CFrame*) {}
    virtual void releasePictures() {}
    virtual void clearControls() {}
    // What the version label shows, into CVSTPlugin::kVersionTextLength + 1 bytes: the
    // plug-in's name and version.
    virtual void getVersion(char* text);
    // The value open gives parameter index's controls: its stored normalised value.
    virtual float getOpeningValue(VstInt32 index);
    // Moves the controls of one parameter to its normalised value. Called on the window's
    // thread, only while the window is open.
    virtual void applyParameter(VstInt32, float) {}
    // The read-outs of what the plug-in measures, once per idle while the window shows.
    virtual void updateReadouts() {}

    // The window's size: that of the named picture, 0 x 0 when it is missing.
    static ERect editorRectOf(const char* pictureName);
    // A picture of the library, by name; released with releasePicture, which clears the pointer.
    static CBitmap* loadPicture(const char* name);
    static void releasePicture(CBitmap*& picture);
    // A frame as large as the background picture in the host's window.
    static CFrame* createFrame(CBitmap* picture, void* systemWindow,
                               VSTGUIEditorInterface* editor);
    // Clears the editor's frame pointer, then releases the frame and with it every view.
    static void releaseFrame(CFrame*& held);
    // The picture over the whole frame, as its first view.
    static CView* addBackground(CFrame* frame, CBitmap* picture);
    // Light grey Arial 10, right-aligned in the bottom 18 pixels, ending 10 pixels before the
    // right edge.
    static CTextLabel* addVersionLabel(CFrame* frame, const char* text);
    // Centred, its top 20 pixels above the bottom edge, one frame of the two-frame picture high.
    static CURLButton* addInfoButton(CFrame* frame, CBitmap* picture, const char* address);

    // The knob of parameter index over size, from a film strip of frames pictures with the
    // value text in textRect; its reset click gives the parameter's own default.
    CMyAnimKnob* addParameterKnob(CFrame* frame, const CRect& size, VstInt32 index,
                                  CBitmap* filmStrip, int32_t frames, const CRect& textRect);
    // The small knob's film strip, "knob.png": this many frames of 80 x 80, top to bottom,
    // with the value text across the lower part of each, under the drawn knob.
    static constexpr int32_t kSmallKnobFrames = 65;
    static inline const CRect kSmallKnobTextRect{0, 63, 80, 72};
    // The knob at the value the processor runs, with the plug-in's own text of it.
    void showKnob(CMyAnimKnob* knob, VstInt32 index, float value);
    // The on/off switch of parameter index over size, from a two-frame picture.
    COnOffButton* addParameterSwitch(CFrame* frame, const CRect& size, VstInt32 index,
                                     CBitmap* picture);
    // On above one half, as the processors switch.
    static void showSwitch(COnOffButton* button, float value);
    // The entry of the value the processor runs with: the stored value limited to 0..1.
    static void showChoice(CMyOptionMenu* menu, float value);

    // Pictures, only while open runs.
    CBitmap* guiImage = nullptr;
    CBitmap* infoImage = nullptr;
    // Views, owned by the frame; null while the window is closed.
    CView* background = nullptr;
    CTextLabel* versionLabel = nullptr;
    CURLButton* infoButton = nullptr;

private:
    void applyPendingParameters();
    bool isTracked(int32_t index) const { return index >= 0 && index < kMaxParams; }

    // Parameters beyond this many have no controls.
    static constexpr VstInt32 kMaxParams = 32;

    const VstInt32 numParams;
    const char* const infoPage;
    // The latest value of each parameter from setParameter, when it came (a count of the
    // changes told) and which of them changed.
    std::atomic<float> pendingValues[kMaxParams] = {};
    std::atomic<uint32_t> pendingTurns[kMaxParams] = {};
    std::atomic<uint32_t> changesTold{0};
    std::atomic<uint32_t> pendingMask{0};
    // Edits of each parameter begun and not yet ended; the window's thread only.
    int32_t openEdits[kMaxParams] = {};
};

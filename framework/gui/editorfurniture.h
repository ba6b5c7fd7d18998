// The parts every plug-in window has around its own controls: the size taken from the
// background picture, the background, the version label and the info button; the pull of
// every parameter when the window opens, and the plug-in's push of each change.
#pragma once

#include "urlbutton.h"

#include "vstplugin.h"

#include "vstgui/aeffguieditor.h"
#include "vstgui/paramdisplay.h"

// The editor's size: that of the named picture, 0 x 0 when it is missing.
ERect editorRectOf(const char* pictureName);

// A picture of the library, by name; released with releasePicture, which clears the pointer.
CBitmap* loadPicture(const char* name);
void releasePicture(CBitmap*& picture);
// A frame as large as the background picture in the host's window.
CFrame* createFrame(CBitmap* background, void* systemWindow, VSTGUIEditorInterface* editor);
// Clears the editor's frame pointer, then releases the frame and with it every view.
void releaseFrame(CFrame*& frame);

// The picture over the whole frame, as its first view.
CView* addBackground(CFrame* frame, CBitmap* picture);
// Light grey Arial 10, right-aligned in the bottom 18 pixels, ending 10 pixels before the
// right edge.
CTextLabel* addVersionLabel(CFrame* frame, const char* text);
// Centred, its top 20 pixels above the bottom edge, one frame of the two-frame picture high.
CURLButton* addInfoButton(CFrame* frame, CBitmap* picture, const char* address);

// Gives the editor every parameter's current normalised value, read with read.
void pullParameters(AEffGUIEditor& editor, CVSTPlugin& plugin, VstInt32 count,
                    float (CVSTPlugin::*read)(VstInt32) = &CVSTPlugin::getParameterNormalised);

// The plug-in's side: passes a parameter change to the editor when there is one.
void forwardToEditor(AEffEditor* editor, VstInt32 index, float value);

// The parts every plug-in window has around its own controls: the size taken from the
// background picture, the background, the version label and the info button; the pull of
// every parameter when the window opens, and the plug-in's push of each change.
#include "editorfurniture.h"

#include "vstgui/bitmap.h"

namespace
{
constexpr CColor kVersionColor(200, 200, 200, 255);
constexpr CCoord kVersionHeight = 18;
constexpr CCoord kVersionRightMargin = 10;
constexpr CCoord kInfoButtonRise = 20;

// Truncates toward zero, so a length of 99.7 becomes 99, in the 16-bit coordinates that ERect
// holds.
VstInt16 pixels(CCoord length)
{
    return static_cast<VstInt16>(length);
}
} // namespace

ERect editorRectOf(const char* pictureName)
{
    // The picture is loaded only to read its size and is released at once. ERect's fields run top,
    // left, bottom, right, so the height goes third and the width fourth.
    CBitmap* picture = new CBitmap(CResourceDescription(pictureName));
    ERect rect{0, 0, pixels(picture->getHeight()), pixels(picture->getWidth())};
    picture->forget();
    return rect;
}

CBitmap* loadPicture(const char* name)
{
    return new CBitmap(CResourceDescription(name));
}

void releasePicture(CBitmap*& picture)
{
    // A null pointer skips the release, and the pointer is cleared either way, so a second call
    // releases nothing.
    if (picture)
        picture->forget();
    picture = nullptr;
}

CFrame* createFrame(CBitmap* background, void* systemWindow, VSTGUIEditorInterface* editor)
{
    return new CFrame(CRect(0, 0, background->getWidth(), background->getHeight()),
                      systemWindow, editor);
}

void releaseFrame(CFrame*& frame)
{
    // The caller's pointer is cleared before the release, so code reached while the frame and its
    // views are torn down finds null rather than a frame in teardown.
    CFrame* open = frame;
    frame = nullptr;
    if (open)
        open->forget();
}

CView* addBackground(CFrame* frame, CBitmap* picture)
{
    // When it is added before the other views, it is drawn beneath them.
    CView* background = new CView(frame->getViewSize());
    background->setBackground(picture);
    frame->addView(background);
    return background;
}

CTextLabel* addVersionLabel(CFrame* frame, const char* text)
{
    const CRect size = frame->getViewSize();
    // For a 400 x 300 frame the label spans x 0 to 390 and y 282 to 300. It has no background
    // pictures and style 0.
    CTextLabel* label = new CTextLabel(CRect(0, size.bottom - kVersionHeight,
                                             size.right - kVersionRightMargin, size.bottom),
                                       nullptr, nullptr, 0);
    label->setFontColor(kVersionColor);
    label->setFont(kNormalFontSmaller);
    label->setTransparency(true);
    label->setHoriAlign(kRightText);
    label->setText(text);
    frame->addView(label);
    return label;
}

CURLButton* addInfoButton(CFrame* frame, CBitmap* picture, const char* address)
{
    const CRect size = frame->getViewSize();
    // With a 400-pixel frame and an 85-pixel picture, left is (400 - 85) / 2 = 157.5, cut to 157,
    // and the button spans 157 to 242.
    const CCoord width = picture->getWidth();
    // Whole pixels, as the layouts count them.
    const CCoord left = static_cast<int>((size.getWidth() - width) / 2);
    const CCoord top = size.bottom - kInfoButtonRise;
    CURLButton* button =
        new CURLButton(CRect(left, top, left + width, top + picture->getHeight() / 2), picture);
    button->setURL(address);
    frame->addView(button);
    return button;
}

void pullParameters(AEffGUIEditor& editor, CVSTPlugin& plugin, VstInt32 count,
                    float (CVSTPlugin::*read)(VstInt32))
{
    // Indexes run from 0 to count - 1 in order, so a count of 0 sends nothing.
    for (VstInt32 i = 0; i < count; i++)
        editor.setParameter(i, (plugin.*read)(i));
}

void forwardToEditor(AEffEditor* editor, VstInt32 index, float value)
{
    // Without an editor the change is dropped. The cast takes any editor it is given to be an
    // AEffGUIEditor.
    if (editor)
        static_cast<AEffGUIEditor*>(editor)->setParameter(index, value);
}

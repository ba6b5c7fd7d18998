// CPluginEditor: what every plug-in window does alike around its own controls (size from the
// background picture, frame, background, version label, info button, the pull of every
// parameter when it opens, close, the control-to-host path), and the plug-in's push of a change.
#include "plugineditor.h"

#include "normalised.h"

#include "vstgui/bitmap.h"
#include "vstgui/platformwindow.h"

#include <algorithm>

namespace
{
constexpr CColor kVersionColor(200, 200, 200, 255);
constexpr CCoord kVersionHeight = 18;
constexpr CCoord kVersionRightMargin = 10;
constexpr CCoord kInfoButtonRise = 20;

VstInt16 pixels(CCoord length)
{
    return static_cast<VstInt16>(length);
}
} // namespace

CPluginEditor::CPluginEditor(AudioEffect* effect, VstInt32 numParams, const char* infoPage)
    : AEffGUIEditor(effect), numParams(numParams), infoPage(infoPage)
{
    rect = editorRectOf("gui.png");
    setKnobMode(kLinearMode);
}

CPluginEditor::~CPluginEditor() = default;

CVSTPlugin* CPluginEditor::plugin() const
{
    return static_cast<CVSTPlugin*>(effect);
}

bool CPluginEditor::open(void* systemWindow)
{
    // A host that opens the window again without closing it gets a new one instead of a
    // second, whose old window and display connection would never be released.
    if (frame)
        close();
    AEffGUIEditor::open(systemWindow);
    guiImage = loadPicture("gui.png");
    loadPictures();
    if (infoPage)
        infoImage = loadPicture("info.png");
    CFrame* newFrame = createFrame(guiImage, systemWindow, this);
    background = addBackground(newFrame, guiImage);
    char version[CVSTPlugin::kVersionTextLength + 1];
    getVersion(version);
    versionLabel = addVersionLabel(newFrame, version);
    if (infoPage)
        infoButton = addInfoButton(newFrame, infoImage, infoPage);
    addControls(newFrame);
    frame = newFrame;
    releasePicture(guiImage);
    releasePictures();
    releasePicture(infoImage);
    // No parent, a parent already gone, no display: the host hears that there is no window.
    if (!frame->getPlatformWindow()->isMade())
    {
        close();
        return false;
    }
    // The controls show the current state as soon as the window opens; what came before is
    // older than that.
    pendingMask.store(0);
    for (VstInt32 i = 0; i < numParams; i++)
        applyParameter(i, getOpeningValue(i));
    return true;
}

void CPluginEditor::close()
{
    // A host holds a parameter that is being edited against its own automation until the
    // edit ends; the views go with the frame and would never end theirs.
    for (VstInt32 i = 0; i < kMaxParams; i++)
        while (openEdits[i] > 0)
            endEdit(i);
    releaseFrame(frame);
    background = nullptr;
    versionLabel = nullptr;
    infoButton = nullptr;
    clearControls();
    // Without this the binding would still report the editor open.
    AEffGUIEditor::close();
}

void CPluginEditor::valueChanged(CControl* control)
{
    // A control goes on with its gesture after the host closed the window from inside the
    // gesture's report: from then on it speaks for nobody.
    if (!frame || control->getFrame() != frame)
        return;
    effect->setParameterAutomated(control->getTag(), control->getValueNormalized());
    // The plug-in's echo, and what else the change moved (a linked parameter), reach the
    // controls now rather than at the next idle: this is the window's thread, and a view
    // that keeps the value apart from the control (a plot's marker) must build a second
    // change before that idle on the first.
    applyPendingParameters();
}

void CPluginEditor::beginEdit(int32_t index)
{
    if (!frame)
        return;
    if (isTracked(index))
        openEdits[index]++;
    AEffGUIEditor::beginEdit(index);
}

void CPluginEditor::endEdit(int32_t index)
{
    if (isTracked(index))
    {
        if (openEdits[index] == 0)
            return;
        openEdits[index]--;
    }
    AEffGUIEditor::endEdit(index);
}

void CPluginEditor::setParameter(VstInt32 index, float value)
{
    if (index < 0 || index >= numParams || index >= kMaxParams)
        return;
    pendingValues[index].store(value, std::memory_order_relaxed);
    pendingTurns[index].store(changesTold.fetch_add(1, std::memory_order_relaxed),
                              std::memory_order_relaxed);
    pendingMask.fetch_or(uint32_t(1) << index, std::memory_order_release);
}

void CPluginEditor::idle()
{
    applyPendingParameters();
    AEffGUIEditor::idle();
    if (isShowing())
        updateReadouts();
}

void CPluginEditor::applyPendingParameters()
{
    if (!frame)
        return;
    const uint32_t changed = pendingMask.exchange(0, std::memory_order_acquire);
    // A window may show the last of several changes differently from the first (a linked
    // pair of parameters, told one after the other), so they reach it in the order told.
    struct Change
    {
        uint32_t turn;
        VstInt32 index;
    };
    Change changes[kMaxParams];
    int count = 0;
    for (VstInt32 i = 0; i < numParams && i < kMaxParams; i++)
        if (changed & (uint32_t(1) << i))
            changes[count++] = {pendingTurns[i].load(std::memory_order_relaxed), i};
    // Turns are compared by their difference, so the count may wrap around. No two are equal,
    // so a plain sort keeps the order told (and, unlike a stable one, never allocates).
    std::sort(changes, changes + count, [](const Change& a, const Change& b) {
        return static_cast<int32_t>(a.turn - b.turn) < 0;
    });
    for (int i = 0; i < count; i++)
        applyParameter(changes[i].index,
                       pendingValues[changes[i].index].load(std::memory_order_relaxed));
}

void CPluginEditor::getVersion(char* text)
{
    plugin()->getNameAndVersion(text);
}

float CPluginEditor::getOpeningValue(VstInt32 index)
{
    return plugin()->getParameterNormalised(index);
}

ERect CPluginEditor::editorRectOf(const char* pictureName)
{
    CBitmap* picture = loadPicture(pictureName);
    ERect size{0, 0, pixels(picture->getHeight()), pixels(picture->getWidth())};
    picture->forget();
    return size;
}

CBitmap* CPluginEditor::loadPicture(const char* name)
{
    return new CBitmap(CResourceDescription(name));
}

void CPluginEditor::releasePicture(CBitmap*& picture)
{
    if (picture)
        picture->forget();
    picture = nullptr;
}

CFrame* CPluginEditor::createFrame(CBitmap* picture, void* systemWindow,
                                   VSTGUIEditorInterface* editor)
{
    return new CFrame(CRect(0, 0, picture->getWidth(), picture->getHeight()),
                      systemWindow, editor);
}

void CPluginEditor::releaseFrame(CFrame*& held)
{
    CFrame* open = held;
    held = nullptr;
    if (open)
        open->forget();
}

CView* CPluginEditor::addBackground(CFrame* frame, CBitmap* picture)
{
    CView* view = new CView(frame->getViewSize());
    view->setBackground(picture);
    frame->addView(view);
    return view;
}

CTextLabel* CPluginEditor::addVersionLabel(CFrame* frame, const char* text)
{
    const CRect size = frame->getViewSize();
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

CURLButton* CPluginEditor::addInfoButton(CFrame* frame, CBitmap* picture, const char* address)
{
    const CRect size = frame->getViewSize();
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

CMyAnimKnob* CPluginEditor::addParameterKnob(CFrame* frame, const CRect& size, VstInt32 index,
                                             CBitmap* filmStrip, int32_t frames,
                                             const CRect& textRect)
{
    CMyAnimKnob* knob = new CMyAnimKnob(size, this, index, frames,
                                        filmStrip->getHeight() / frames, filmStrip, textRect,
                                        CPoint(0, 0));
    knob->setDefaultValue(plugin()->getParameterDefault(index));
    frame->addView(knob);
    return knob;
}

void CPluginEditor::showKnob(CMyAnimKnob* knob, VstInt32 index, float value)
{
    if (!knob)
        return;
    char text[kVstMaxParamStrLen + 1] = {};
    plugin()->getParameterDisplayWithLabel(index, text);
    knob->setValueText(text);
    knob->setValue(limitNormalised(value));
}

COnOffButton* CPluginEditor::addParameterSwitch(CFrame* frame, const CRect& size,
                                                VstInt32 index, CBitmap* picture)
{
    COnOffButton* button = new COnOffButton(size, this, index, picture, 0);
    frame->addView(button);
    return button;
}

void CPluginEditor::showSwitch(COnOffButton* button, float value)
{
    if (button)
        button->setValue(value > 0.5f ? 1.f : 0.f);
}

void CPluginEditor::showChoice(CMyOptionMenu* menu, float value)
{
    if (menu)
        menu->setValueNormalized(limitNormalised(value));
}

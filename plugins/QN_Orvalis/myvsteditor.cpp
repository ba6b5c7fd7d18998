// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#include "myvsteditor.h"

#include "editorfurniture.h"
#include "myvstplugin.h"

namespace Orvalis
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect) : AEffGUIEditor(effect)
{
    rect = editorRectOf("gui.png");
    setKnobMode(kLinearMode);
}

CMyVSTEditor::~CMyVSTEditor() = default;

CMyVSTPlugin* CMyVSTEditor::plugin() const
{
    return static_cast<CMyVSTPlugin*>(effect);
}

bool CMyVSTEditor::open(void* systemWindow)
{
    AEffGUIEditor::open(systemWindow);
    guiImage = loadPicture("gui.png");
    infoImage = loadPicture("info.png");
    CFrame* newFrame = createFrame(guiImage, systemWindow, this);
    background = addBackground(newFrame, guiImage);
    char version[CVSTPlugin::kVersionTextLength + 1];
    plugin()->getNameAndVersion(version);
    versionLabel = addVersionLabel(newFrame, version);
    infoButton = addInfoButton(newFrame, infoImage, QN_PRODUCT_PAGE);
    frame = newFrame;
    releasePicture(guiImage);
    releasePicture(infoImage);
    // The controls show the current state as soon as the window opens.
    pullParameters(*this, *plugin(), kNumParams);
    return true;
}

void CMyVSTEditor::close()
{
    releaseFrame(frame);
    background = nullptr;
    versionLabel = nullptr;
    infoButton = nullptr;
    // Without this the binding would still report the editor open.
    AEffGUIEditor::close();
}

void CMyVSTEditor::valueChanged(CControl* control)
{
    effect->setParameterAutomated(control->getTag(), control->getValueNormalized());
}
} // namespace Orvalis

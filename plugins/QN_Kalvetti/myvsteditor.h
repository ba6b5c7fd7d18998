// CMyVSTEditor of QN_Kalvetti: the compressor's window.
#pragma once

#include "urlbutton.h"

#include "vstgui/vstgui.h"

namespace Kalvetti
{
class CMyVSTPlugin;

class CMyVSTEditor : public AEffGUIEditor, public CControlListener
{
public:
    // The window's size is known from here on, before the host opens it.
    explicit CMyVSTEditor(AudioEffect* effect);
    ~CMyVSTEditor() override;

    bool open(void* systemWindow) override;
    void close() override;
    // A control's change goes to the host as an automated parameter change.
    void valueChanged(CControl* control) override;

private:
    CMyVSTPlugin* plugin() const;

    // Pictures, only while open runs.
    CBitmap* guiImage = nullptr;
    CBitmap* infoImage = nullptr;
    // Views, owned by the frame; null while the window is closed.
    CView* background = nullptr;
    CTextLabel* versionLabel = nullptr;
    CURLButton* infoButton = nullptr;
};
} // namespace Kalvetti

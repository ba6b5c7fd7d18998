// CMyVSTEditor of QN_Tessaly: the compact loudness meter's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Tessaly
{
// The compact window has no info button, so no page to open.
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect) : CPluginEditor(effect, kNumParams, nullptr)
{
}

void CMyVSTEditor::getVersion(char* text)
{
    plugin()->getVersionText(text);
}
} // namespace Tessaly

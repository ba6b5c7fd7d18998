// CMyVSTEditor of QN_Brennow: the hum remover's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Brennow
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}

float CMyVSTEditor::getOpeningValue(VstInt32 index)
{
    return effect->getParameter(index);
}
} // namespace Brennow

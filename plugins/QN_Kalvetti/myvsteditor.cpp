// CMyVSTEditor of QN_Kalvetti: the compressor's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Kalvetti
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}
} // namespace Kalvetti

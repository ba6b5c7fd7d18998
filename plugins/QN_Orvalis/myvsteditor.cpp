// CMyVSTEditor of QN_Orvalis: the loudness meter's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Orvalis
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}
} // namespace Orvalis

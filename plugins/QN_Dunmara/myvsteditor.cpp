// CMyVSTEditor of QN_Dunmara: the XY microphone tool's window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Dunmara
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}
} // namespace Dunmara

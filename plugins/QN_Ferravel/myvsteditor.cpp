// CMyVSTEditor of QN_Ferravel: the stereo placement window.
#include "myvsteditor.h"

#include "myvstplugin.h"

namespace Ferravel
{
CMyVSTEditor::CMyVSTEditor(AudioEffect* effect)
    : CPluginEditor(effect, kNumParams, QN_PRODUCT_PAGE)
{
}
} // namespace Ferravel

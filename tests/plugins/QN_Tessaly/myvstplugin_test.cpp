// Tessaly::CMyVSTPlugin: what the editor is told, and the parameters it does not have.
#include "myvstplugin.h"
#include "stubhost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Plugin overrides tellEditor so that every value the plug-in passes to the editor is recorded in
// `told`, in call order, instead of reaching an editor.
class Plugin : public Tessaly::CMyVSTPlugin
{
public:
    // Built with versionOnlyHost, two inputs and two outputs, and the library's own program and
    // parameter counts.
    Plugin()
        : CMyVSTPlugin(versionOnlyHost, 2, 2, Tessaly::kNumPrograms, Tessaly::kNumParams)
    {
    }
    void tellEditor(VstInt32 index, float value) override { told.emplace_back(index, value); }
    std::vector<std::pair<VstInt32, float>> told;
};
using Told = std::vector<std::pair<VstInt32, float>>;
} // namespace

TEST(TessalyPlugin, ResetTellsTheEditorOneThenZero)
{
    Plugin plugin;
    // Setting Reset (index 2) to 1 must tell the editor 1 and then 0, and leave the stored value
    // at 0.
    plugin.setParameter(2, 1.f);
    EXPECT_EQ(plugin.told, (Told{{2, 1.f}, {2, 0.f}}));
    EXPECT_EQ(plugin.getParameter(2), 0.f);
}

TEST(TessalyPlugin, OnlyItsFourParametersReachTheEditor)
{
    Plugin plugin;
    // Indices 4, 5 and -1 lie outside the four parameters, so none may reach tellEditor; index 3
    // is the last one that does.
    for (VstInt32 index : {4, 5, -1})
        plugin.setParameter(index, 1.f);
    EXPECT_TRUE(plugin.told.empty());
    plugin.setParameter(3, 1.f);
    EXPECT_EQ(plugin.told, (Told{{3, 1.f}}));
}

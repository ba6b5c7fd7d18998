// The hum remover's plug-in class: defaults reach the processor, parameter values convert safely.
#include "myvstplugin.h"

#include "stubhost.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
class Probe : public Brennow::CMyVSTPlugin
{
public:
    Probe() : CMyVSTPlugin(StubHost::callback, 2, 2, Brennow::kNumPrograms, Brennow::kNumParams)
    {
    }
    using CVSTPlugin::applyPendingChanges;
    using CBrennow::activeHarmonics;
    using CBrennow::dcFreq;
    using CBrennow::filterQ;
    using CBrennow::gain;
    using CBrennow::humFreq;
    using CBrennow::oddOnly;
};

class BrennowPlugin : public ::testing::Test
{
protected:
    StubHost host;
};
} // namespace

TEST_F(BrennowPlugin, ConstructionAppliesTheDefaultsToTheProcessor)
{
    Probe plugin;
    EXPECT_FLOAT_EQ(plugin.dcFreq, 20.f);
    EXPECT_EQ(plugin.humFreq, 50.f);
    EXPECT_EQ(plugin.gain, 0.f);
    EXPECT_EQ(plugin.activeHarmonics, 3);
    EXPECT_TRUE(plugin.oddOnly);
    EXPECT_FLOAT_EQ(plugin.filterQ, 100.f);
}

TEST_F(BrennowPlugin, HarmonicCountRoundsAndIsLimited)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float normalised;
        int8_t count;
    };
    const Case cases[] = {{0.5f, 20},   {1.f / 80.f, 1}, {0.48f / 40.f, 0}, {1.f, 40},
                          {0.f, 0},     {2.f, 40},       {100.f, 40},       {-1.f, 0},
                          {-1e9f, 0},   {nan, 0}};
    Probe plugin;
    for (const Case& c : cases)
    {
        plugin.setParameter(Brennow::kHarmonics, c.normalised);
        plugin.applyPendingChanges();
        EXPECT_EQ(plugin.activeHarmonics, c.count) << c.normalised;
    }
}

TEST_F(BrennowPlugin, SwitchAndRangesReachTheProcessor)
{
    Probe plugin;
    plugin.setParameter(Brennow::kOddOnly, 0.5f);
    plugin.applyPendingChanges();
    EXPECT_FALSE(plugin.oddOnly) << "exactly one half is off";
    plugin.setParameter(Brennow::kOddOnly, 0.5001f);
    plugin.applyPendingChanges();
    EXPECT_TRUE(plugin.oddOnly);
    plugin.setParameter(Brennow::kDCFreq, 0.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.dcFreq, 10.f);
    plugin.setParameter(Brennow::kHumFreq, 1.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.humFreq, 65.f);
    plugin.setParameter(Brennow::kHumGain, 0.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.gain, -40.f);
    plugin.setParameter(Brennow::kFilterQ, 0.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.filterQ, 20.f);
}

TEST_F(BrennowPlugin, IndicesOutsideTheTableAreIgnored)
{
    Probe plugin;
    plugin.setParameter(Brennow::kNumParams, 0.f);
    plugin.setParameter(-1, 0.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.getParameter(Brennow::kNumParams), 0.f);
    EXPECT_FLOAT_EQ(plugin.filterQ, 100.f);
    EXPECT_FLOAT_EQ(plugin.dcFreq, 20.f);
}

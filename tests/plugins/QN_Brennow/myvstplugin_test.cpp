// The hum remover's plug-in class: defaults reach the processor, parameter values convert safely.
#include "myvstplugin.h"

#include "stubhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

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

// Records which parameters each block applied, and says when the first was applied.
class ChangeProbe : public Brennow::CMyVSTPlugin
{
public:
    ChangeProbe()
        : CMyVSTPlugin(versionOnlyHost, 2, 2, Brennow::kNumPrograms, Brennow::kNumParams)
    {
    }

    std::atomic<bool> applying{false};
    std::vector<VstInt32> applied;

protected:
    void applyParameter(VstInt32 index, float normalised, float unitValue) override
    {
        CMyVSTPlugin::applyParameter(index, normalised, unitValue);
        applied.push_back(index);
        applying = true;
    }
};

// Never below 0.1 in magnitude, so that no denormal noise is drawn: runs compare bit for bit.
struct Blocks
{
    explicit Blocks(int32_t frames) : frames(frames), left(frames), right(frames)
    {
        for (int32_t i = 0; i < frames; i++)
        {
            left[i] = 0.3f + 0.2f * std::sin(0.02f * float(i));
            right[i] = 0.3f - 0.2f * std::sin(0.013f * float(i));
        }
    }
    // One block of the signal through the plug-in; the outputs are kept.
    std::vector<float> run(Brennow::CMyVSTPlugin& plugin)
    {
        std::vector<float> outLeft(frames), outRight(frames);
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        plugin.processReplacing(inputs, outputs, frames);
        outLeft.insert(outLeft.end(), outRight.begin(), outRight.end());
        return outLeft;
    }
    const int32_t frames;
    std::vector<float> left, right;
};

// Ten deep, narrow notches at 48 kHz.
void setUp(Brennow::CMyVSTPlugin& plugin)
{
    plugin.setSampleRate(48000.f);
    plugin.setParameter(Brennow::kHumGain, 0.f);
    plugin.setParameter(Brennow::kHarmonics, 0.25f);
    plugin.setParameter(Brennow::kFilterQ, 1.f);
}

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

// Each change of hum frequency clears every filter, also when the host's thread makes it
// while the audio thread is inside a block: the change waits for the next block, whose output
// is exactly that of the same change made between the blocks, and that of filters starting
// from silence.
TEST(BrennowChanges, AChangeWhileABlockRunsSoundsAsOneBetweenBlocks)
{
    constexpr int32_t kFrames = 1 << 18; // long enough for the other thread to act inside it
    Blocks blocks(kFrames);

    ChangeProbe between;
    setUp(between);
    std::vector<float> expected = blocks.run(between);
    between.setParameter(Brennow::kHumFreq, 1.f);
    const std::vector<float> expectedAfter = blocks.run(between);

    Brennow::CMyVSTPlugin fresh(versionOnlyHost, 2, 2, Brennow::kNumPrograms,
                                Brennow::kNumParams);
    setUp(fresh);
    fresh.setParameter(Brennow::kHumFreq, 1.f);
    EXPECT_EQ(blocks.run(fresh), expectedAfter) << "every filter starts again from silence";

    for (int attempt = 0; attempt < 3; attempt++)
    {
        ChangeProbe during;
        setUp(during);
        during.applied.clear();
        during.applying = false;
        std::atomic<bool> changed{false};
        std::thread host([&] {
            while (!during.applying)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            during.setParameter(Brennow::kHumFreq, 1.f);
            changed = true;
        });
        const std::vector<float> first = blocks.run(during);
        const bool landedInside = changed;
        host.join();
        const std::vector<VstInt32> appliedFirst = during.applied;
        const std::vector<float> second = blocks.run(during);
        const bool beforeTheBlock = std::find(appliedFirst.begin(), appliedFirst.end(),
                                              Brennow::kHumFreq) != appliedFirst.end();
        if (!landedInside || beforeTheBlock)
            continue; // the other thread was not scheduled inside the block: again
        EXPECT_EQ(first, expected);
        EXPECT_EQ(second, expectedAfter);
        return;
    }
    FAIL() << "the change never landed inside a block";
}

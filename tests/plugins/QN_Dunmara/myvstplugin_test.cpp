// The XY plug-in class: parameter routing, link mirroring and the order the editor hears.
#include "myvstplugin.h"

#include "alloccounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// Tests the plug-in class through a stub host callback and a subclass that records what the editor
// is told. The fixture points the file-scope automated pointer at its own log in SetUp and clears
// it in TearDown, so the callback keeps the index and value of each audioMasterAutomate call only
// while a test runs. weights() passes two frames, (1, 0) and then (0, 1), through
// processReplacing, so each output channel's two samples are the weights it gives the two inputs.
// Each test sets parameters, Link or programs, then compares the stored values, the ordered editor
// and host logs, and those weights.
std::vector<std::pair<VstInt32, float>>* automated = nullptr;

// Answers audioMasterVersion with kVstVersion and returns 0 for everything else, logging automate
// calls only while a log is attached.
VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt)
{
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode == audioMasterAutomate && automated)
        automated->emplace_back(index, opt);
    return 0;
}

// Records what the editor would be told, in order.
class EditorProbe : public Dunmara::CMyVSTPlugin
{
public:
    EditorProbe() : CMyVSTPlugin(host, 2, 2, Dunmara::kNumPrograms, Dunmara::kNumParams) {}
    std::vector<std::pair<VstInt32, float>> told;

protected:
    // Keeps each notification in call order in told, in place of an editor, so tests can check
    // both which angles are reported and their order.
    void tellEditor(VstInt32 index, float value) override { told.emplace_back(index, value); }
};

class DunmaraPlugin : public ::testing::Test
{
protected:
    void SetUp() override { automated = &hostLog; }
    void TearDown() override { automated = nullptr; }

    // One frame of (1, 0) and one of (0, 1): the outputs show each input's weight.
    std::pair<std::vector<float>, std::vector<float>> weights()
    {
        // Each input holds one sample per frame, so out0[0] is output 0's weight on input 0 and
        // out0[1] is its weight on input 1, and likewise for out1.
        float in0[] = {1.f, 0.f}, in1[] = {0.f, 1.f}, out0[2], out1[2];
        float* inputs[] = {in0, in1};
        float* outputs[] = {out0, out1};
        plugin.processReplacing(inputs, outputs, 2);
        return {{out0[0], out0[1]}, {out1[0], out1[1]}};
    }

    // Members are built before SetUp runs, so anything the plug-in's constructor reports to the
    // host never reaches this log.
    std::vector<std::pair<VstInt32, float>> hostLog;
    EditorProbe plugin;
};

void expectWeights(const std::vector<float>& got, float w0, float w1)
{
    EXPECT_NEAR(got[0], w0, 1e-6f);
    EXPECT_NEAR(got[1], w1, 1e-6f);
}
} // namespace

TEST_F(DunmaraPlugin, DefaultsPassTheCapsulesThrough)
{
    const float defaults[] = {0.25f, 0.75f, 0.f, 0.f};
    for (VstInt32 i = 0; i < Dunmara::kNumParams; i++)
        EXPECT_EQ(plugin.getParameter(i), defaults[i]) << i;
    // Default angle 0.25 maps to -90 + 180 * 0.25 = -45 degrees; adding pi/4 gives 0 radians, so
    // output 0 takes cos 0 = 1 of input 0 and sin 0 = 0 of input 1.
    auto w = weights();
    expectWeights(w.first, 1, 0);
    expectWeights(w.second, 0, 1);
    EXPECT_TRUE(plugin.told.empty()); // constructed before the override exists
}

TEST_F(DunmaraPlugin, LinkMirrorsTheOtherAngleAndTellsTheEditorMirroredFirst)
{
    plugin.setParameter(Dunmara::kLink, 1.f);
    plugin.told.clear();
    plugin.setParameterAutomated(Dunmara::kMic1Angle, 0.1f); // -72 degrees
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.9f);
    // 0.9 maps to -90 + 180 * 0.9 = 72 degrees, the mirror of microphone 1's -72.
    EXPECT_FLOAT_EQ(plugin.getParameterValue(Dunmara::kMic2Angle), 72.f);
    ASSERT_EQ(plugin.told.size(), 2u);
    EXPECT_EQ(plugin.told[0].first, Dunmara::kMic2Angle);
    EXPECT_FLOAT_EQ(plugin.told[0].second, 0.9f);
    EXPECT_EQ(plugin.told[1], std::make_pair(VstInt32(Dunmara::kMic1Angle), 0.1f));
    // The host's control of the mirrored angle follows it.
    EXPECT_EQ(hostLog, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic2Angle, 1.f - 0.1f},
                                                                 {Dunmara::kMic1Angle, 0.1f}}));

    plugin.told.clear();
    hostLog.clear();
    plugin.setParameter(Dunmara::kMic2Angle, 0.6f);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.4f);
    EXPECT_EQ(hostLog, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic1Angle, 1.f - 0.6f}}))
        << "also when the host turned the angle";
    ASSERT_EQ(plugin.told.size(), 2u);
    EXPECT_EQ(plugin.told[0].first, Dunmara::kMic1Angle);
    EXPECT_EQ(plugin.told[1].first, Dunmara::kMic2Angle);
    // +-18 degrees: both microphones are turned, symmetric around the centre.
    auto w = weights();
    // Microphone 1 at 0.4 sits at -18 degrees and microphone 2 at 0.6 at +18, so channel 1's
    // weights are channel 0's swapped.
    const float turned = -18.f * 3.1415927f / 180.f + 0.78539819f;
    expectWeights(w.first, std::cos(turned), std::sin(turned));
    expectWeights(w.second, std::sin(turned), std::cos(turned));
}

TEST_F(DunmaraPlugin, WithoutLinkOneAngleLeavesTheOther)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.5f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.75f);
    EXPECT_TRUE(hostLog.empty());
    EXPECT_EQ(plugin.told, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic1Angle, 0.5f}}));
    auto w = weights();
    // 0.5 maps to 0 degrees, and 0 plus pi/4 gives cos = sin = 0.7071, an equal mix of both
    // inputs.
    expectWeights(w.first, 0.70710678f, 0.70710678f);
    expectWeights(w.second, 0, 1);
}

TEST_F(DunmaraPlugin, SwitchingLinkOnMovesNoAngle)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.1f);
    plugin.told.clear();
    plugin.setParameter(Dunmara::kLink, 1.f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.1f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.75f);
    EXPECT_EQ(plugin.told, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kLink, 1.f}}));
}

TEST_F(DunmaraPlugin, SoloIsOnAboveOneHalf)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.5f); // microphone 1 hears the sum
    const struct
    {
        float value;
        bool solo;
    } cases[] = {{1.f, true}, {0.99f, true}, {0.51f, true}, {0.5f, false}, {0.f, false}};
    for (const auto& c : cases)
    {
        plugin.setParameter(Dunmara::kSolo, c.value);
        auto w = weights();
        expectWeights(w.first, 0.70710678f, 0.70710678f);
        // With solo on, output 1 carries microphone 1's mix rather than microphone 2's own
        // weights.
        if (c.solo)
            expectWeights(w.second, 0.70710678f, 0.70710678f);
        else
            expectWeights(w.second, 0, 1);
    }
}

TEST_F(DunmaraPlugin, IndicesOutsideTheTableAreIgnored)
{
    for (VstInt32 index : {-1, 4, 100})
        plugin.setParameter(index, 1.f);
    EXPECT_TRUE(plugin.told.empty());
    for (VstInt32 i = 0; i < Dunmara::kNumParams; i++)
        EXPECT_EQ(plugin.getParameter(i), i == 1 ? 0.75f : (i == 0 ? 0.25f : 0.f));
}

TEST_F(DunmaraPlugin, AnAngleBeyondTheRangeRunsAtTheRangesEnd)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float degrees;
    } cases[] = {{1.5f, 90.f}, {inf, 90.f}, {-0.5f, -90.f}, {-inf, -90.f}, {NAN, -90.f}};
    for (const auto& c : cases)
    {
        plugin.setParameter(Dunmara::kMic1Angle, c.stored);
        auto w = weights();
        const float turned = c.degrees * 3.1415927f / 180.f + 0.78539819f;
        expectWeights(w.first, std::cos(turned), std::sin(turned));
    }
}

TEST_F(DunmaraPlugin, ProgramWithLinkComesOutSymmetric)
{
    plugin.setProgram(3);
    plugin.setParameter(Dunmara::kMic1Angle, 0.8f);
    plugin.setParameter(Dunmara::kMic2Angle, 0.3f);
    plugin.setParameter(Dunmara::kLink, 1.f); // stored, but nothing is aligned yet
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.3f);
    plugin.setProgram(0);
    plugin.told.clear();
    plugin.setProgram(3);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.8f);
    // Loading the program with Link stored on keeps microphone 1's 0.8 and mirrors microphone 2 to
    // 1 - 0.8 = 0.2.
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.2f);
    EXPECT_EQ(plugin.told.size(), 6u); // two per angle, one each for solo and link
}

TEST_F(DunmaraPlugin, ProcessingAllocatesNothing)
{
    std::vector<float> a(512, 0.5f), b(512, -0.25f);
    // Input and output are the same buffers, so processing runs in place, and the counter covers
    // only the processReplacing call, once with solo off and once with it on.
    float* channels[] = {a.data(), b.data()};
    for (float solo : {0.f, 1.f})
    {
        plugin.setParameter(Dunmara::kSolo, solo);
        AllocationCounter counter;
        plugin.processReplacing(channels, channels, 512);
        EXPECT_EQ(counter.count(), 0) << solo;
    }
}

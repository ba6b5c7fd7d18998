// The placement plug-in class: how each parameter reaches the processor, presets, real time.
#include "myvstplugin.h"

#include "alloccounter.h"
#include "stubhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One setter call as the processor receives it, compared field by field so a whole sequence can be
// checked with a single equality.
struct Call
{
    std::string setter;
    float value;
    // Which source the call addresses: the cases give 0 for parameter indices 0 to 3 and 1 for
    // indices 4 to 7.
    int source;
    bool operator==(const Call& o) const
    {
        return setter == o.setter && value == o.value && source == o.source;
    }
};

// Lets gtest print the recorded calls when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.setter << "(" << c.value << ", " << c.source << ")";
}

// Records the processor calls and what the editor would be told.
class Probe : public Ferravel::CMyVSTPlugin
{
public:
    Probe()
        : CMyVSTPlugin(versionOnlyHost, 2, 2, Ferravel::kNumPrograms, Ferravel::kNumParams)
    {
    }
    using CVSTPlugin::applyPendingChanges;

    // Each override records the call, then passes it on, so the plug-in still behaves as without
    // the probe.
    void setAzimuth(float degrees, int8_t source) override
    {
        calls.push_back({"azimuth", degrees, source});
        CMyVSTPlugin::setAzimuth(degrees, source);
    }
    void setElevation(float degrees, int8_t source) override
    {
        calls.push_back({"elevation", degrees, source});
        CMyVSTPlugin::setElevation(degrees, source);
    }
    void setActive(bool on, int8_t source) override
    {
        calls.push_back({"active", on ? 1.f : 0.f, source});
        CMyVSTPlugin::setActive(on, source);
    }
    void setWidth(float share, int8_t source) override
    {
        calls.push_back({"width", share, source});
        CMyVSTPlugin::setWidth(share, source);
    }
    std::vector<Call> calls;
    std::vector<std::pair<VstInt32, float>> told;

protected:
    // Captures what would go to the editor instead of forwarding it.
    void tellEditor(VstInt32 index, float value) override { told.emplace_back(index, value); }
};
} // namespace

TEST(FerravelPlugin, EachParameterReachesItsSetter)
{
    // The mappings these cases require: azimuth and elevation take 0..1 onto -60..60 degrees (0.25
    // gives -60 + 0.25 * 120 = -30), active switches on only above 0.5 (0.5 off, 0.51 on), and
    // width passes unchanged.
    const struct
    {
        VstInt32 index;
        float value;
        Call call;
    } cases[] = {
        {0, 0.25f, {"azimuth", -30.f, 0}},  {0, 0.f, {"azimuth", -60.f, 0}},
        {0, 1.f, {"azimuth", 60.f, 0}},     {1, 0.75f, {"elevation", 30.f, 0}},
        {2, 0.5f, {"active", 0.f, 0}},      {2, 0.51f, {"active", 1.f, 0}},
        {3, 0.8f, {"width", 0.8f, 0}},      {4, 0.5f, {"azimuth", 0.f, 1}},
        {5, 0.f, {"elevation", -60.f, 1}},  {6, 0.f, {"active", 0.f, 1}},
        {7, 0.8f, {"width", 0.8f, 1}},
    };
    Probe plugin;
    for (const auto& c : cases)
    {
        // Both records are cleared per case so each case sees only its own call and its own editor
        // notice.
        plugin.calls.clear();
        plugin.told.clear();
        plugin.setParameter(c.index, c.value);
        // setParameter only queues the change; nothing reaches the processor until the pending
        // changes are applied.
        EXPECT_TRUE(plugin.calls.empty()) << "the processor changes on the audio thread";
        plugin.applyPendingChanges();
        EXPECT_EQ(plugin.calls, std::vector<Call>{c.call}) << c.index << " " << c.value;
        // The editor is told once, with the normalized value as given, not the converted one.
        EXPECT_EQ(plugin.told, (std::vector<std::pair<VstInt32, float>>{{c.index, c.value}}));
        EXPECT_EQ(plugin.getParameter(c.index), c.value);
    }
}

TEST(FerravelPlugin, IndicesOutsideTheTableAreNeitherStoredNorTold)
{
    Probe plugin;
    // Indices below 0 or past the last parameter must be dropped before they are queued.
    for (VstInt32 index : {-1, 8, 99})
        plugin.setParameter(index, 0.3f);
    plugin.applyPendingChanges();
    EXPECT_TRUE(plugin.calls.empty());
    EXPECT_TRUE(plugin.told.empty());
}

TEST(FerravelPlugin, ProgramsSwitchSourcesOffAndOnAgain)
{
    Probe plugin;
    plugin.calls.clear();
    // The calls come four per source, azimuth, elevation, active, width, with source 0 first, so
    // index 3 is source 0's width and index 6 is source 1's active.
    plugin.setProgram(6); // "Mono far left"
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.calls[0], (Call{"azimuth", -55.f, 0}));
    EXPECT_NEAR(plugin.calls[3].value, 0.1f, 1e-6f);
    EXPECT_EQ(plugin.calls[6], (Call{"active", 0.f, 1}));
    plugin.calls.clear();
    plugin.setProgram(0);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.calls[6], (Call{"active", 1.f, 1}));
    // Program 0 brings source 1 back on, and a program applies exactly eight calls.
    EXPECT_EQ(plugin.calls.size(), 8u);
}

// A cleared panner restarts its smoothed azimuth from the centre, where both outputs carry
// 0.75 of the source; a settled hard-left source leaves the right output nearly silent.
TEST(FerravelPlugin, SuspendResumeAndANewRateClearTheProcessor)
{
    Probe plugin;
    // Azimuth 0 maps to -60 degrees, hard left; with the right source off, only the left input is
    // heard.
    plugin.setParameter(Ferravel::kAzimuthL, 0.f);
    plugin.setParameter(Ferravel::kActiveR, 0.f);
    std::vector<float> dc(8192), zero(8192), l(8192), r(8192);
    float* inputs[] = {dc.data(), zero.data()};
    float* outputs[] = {l.data(), r.data()};
    // Runs 8192 frames of a DC left input so the smoothing settles, applies the action, then reads
    // the right output of the next single frame.
    auto firstRightAfter = [&](auto&& action) {
        dc.assign(8192, 1.f);
        plugin.processReplacing(inputs, outputs, 8192);
        action();
        plugin.processReplacing(inputs, outputs, 1);
        return r[0];
    };
    EXPECT_NEAR(firstRightAfter([&] { plugin.suspend(); }), 0.75f, 1e-3f);
    EXPECT_NEAR(firstRightAfter([&] { plugin.resume(); }), 0.75f, 1e-3f);
    EXPECT_NEAR(firstRightAfter([&] { plugin.setSampleRate(48000.f); }), 0.75f, 1e-3f);
    // A second call with the same rate must leave the settled state alone, so the right output
    // stays near silent.
    EXPECT_LT(firstRightAfter([&] { plugin.setSampleRate(48000.f); }), 0.1f);
}

TEST(FerravelPlugin, ProcessingAllocatesNothing)
{
    Ferravel::CMyVSTPlugin plugin(versionOnlyHost, 2, 2, Ferravel::kNumPrograms,
                                  Ferravel::kNumParams);
    // setProgram only queues the program, so the counted block below also covers applying it.
    plugin.setProgram(4); // "Wide sources", applied by the block below
    std::vector<float> a(512, 0.5f), b(512, -0.25f);
    float* channels[] = {a.data(), b.data()};
    AllocationCounter counter;
    // The same buffers serve as input and output, so the counter sees in-place processing.
    plugin.processReplacing(channels, channels, 512);
    EXPECT_EQ(counter.count(), 0);
}

// A host's NaN width for one block must not leave the widened outputs NaN for good.
TEST(FerravelPlugin, ANaNWidthFromTheHostDoesNotOutlastIt)
{
    Ferravel::CMyVSTPlugin plugin(versionOnlyHost, 2, 2, Ferravel::kNumPrograms,
                                  Ferravel::kNumParams);
    std::vector<float> left(4800), right(4800);
    float* channels[] = {left.data(), right.data()};
    // Six in-place blocks of 4800 frames, refilled each time because the previous block overwrote
    // them; only block 2 gets the NaN width.
    for (int block = 0; block < 6; block++)
    {
        for (int i = 0; i < 4800; i++)
            left[i] = right[i] = 0.5f * std::sin(0.05f * float(i));
        const float width = block == 2 ? std::numeric_limits<float>::quiet_NaN() : 0.8f;
        plugin.setParameter(Ferravel::kWidthL, width);
        plugin.setParameter(Ferravel::kWidthR, width);
        plugin.processReplacing(channels, channels, 4800);
    }
    // Only the last block is checked, three blocks after the NaN.
    for (int i = 0; i < 4800; i++)
        ASSERT_TRUE(std::isfinite(left[i]) && std::isfinite(right[i])) << i;
}

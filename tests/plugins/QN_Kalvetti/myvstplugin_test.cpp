// The compressor's plug-in class: defaults, parameter conversion and order, resets, read-outs.
#include "myvstplugin.h"

#include "stubhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// The probe opens the processor's protected state and the queued-change step to the tests. They
// can then read ratio, gains, timings and detector values directly, and make a host's setParameter
// take effect without running an audio block.
class Probe : public Kalvetti::CMyVSTPlugin
{
public:
    // The probe has two inputs and two outputs, the plug-in's own program and parameter counts,
    // and the stub host's callback, so no real host is needed.
    Probe()
        : CMyVSTPlugin(StubHost::callback, 2, 2, Kalvetti::kNumPrograms, Kalvetti::kNumParams)
    {
    }
    using CVSTPlugin::applyPendingChanges;
    using CCompressor::attackTime;
    using CCompressor::average;
    using CCompressor::envelope;
    using CCompressor::makeupGain;
    using CCompressor::mode;
    using CCompressor::outGain;
    using CCompressor::ratio;
    using CCompressor::sidechainFreq;
};

class KalvettiPlugin : public ::testing::Test
{
protected:
    // The stub host lives for the whole test, beside the plug-ins built on StubHost::callback.
    StubHost host;
};
} // namespace

// "Amount" is applied while the processor is still in its first mode (1), then "Mode" 2.
TEST_F(KalvettiPlugin, ConstructionAppliesTheDefaultsInIndexOrder)
{
    Probe plugin;
    // The constructor has already applied every default without any call to applyPendingChanges,
    // so the values below hold straight after construction.
    EXPECT_EQ(plugin.mode, 2);
    EXPECT_EQ(plugin.ratio, 2.f);
    // The make-up gain of 10^0.5, about 3.162, is +10 dB: the default "Amount" of 10 dB.
    EXPECT_FLOAT_EQ(plugin.makeupGain, std::pow(10.f, 0.5f));
    EXPECT_EQ(plugin.outGain, 1.f);
    EXPECT_EQ(plugin.attackTime, 0.001f);
    EXPECT_EQ(plugin.sidechainFreq, 500.f);
    // The envelope's starting value, which suspend and resume later restore.
    EXPECT_EQ(plugin.envelope, 4.f);
}

TEST_F(KalvettiPlugin, ModeRoundsHalvesUpAndIsLimited)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float normalised;
        int8_t mode;
    };
    // The cases behave as rounding the value times 3 with halves up. 0.5 gives 1.5, which becomes
    // 2; 1/6 gives 0.5, which becomes 1; 0.1 gives 0.3, which becomes 0. Values above 1 stop at 3,
    // and values below 0 and NaN give 0.
    const Case cases[] = {{0.5f, 2}, {1.f / 6.f, 1}, {1.f, 3}, {0.f, 0},   {0.1f, 0},
                          {2.f, 3},  {1e9f, 3},      {-1.f, 0}, {nan, 0}};
    Probe plugin;
    for (const Case& c : cases)
    {
        plugin.setParameter(Kalvetti::kMode, c.normalised);
        // setParameter only queues the change; the processor sees it after this call.
        plugin.applyPendingChanges();
        EXPECT_EQ(plugin.mode, c.mode) << c.normalised;
    }
}

TEST_F(KalvettiPlugin, AmountAndOutputGainReachTheProcessor)
{
    Probe plugin;
    plugin.setParameter(Kalvetti::kAmount, 0.f);
    plugin.applyPendingChanges();
    // At "Amount" 0 the ratio is 1:1 and there is no make-up, so the signal passes at unity.
    EXPECT_EQ(plugin.ratio, 1.f) << "no compression";
    EXPECT_EQ(plugin.makeupGain, 1.f);
    plugin.setParameter(Kalvetti::kAmount, 1.f);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.ratio, 5.f);
    plugin.setParameter(Kalvetti::kOutGain, 0.75f);
    plugin.applyPendingChanges();
    // An "Outgain" of 0.75 on its -20..+20 dB travel is +10 dB, so the linear gain is 10^(10/20) =
    // 10^0.5.
    EXPECT_FLOAT_EQ(plugin.outGain, std::pow(10.f, 0.5f));
}

// A program change applies "Amount" before "Mode"; a program in mode 3 still gets mode 3's
// attack and side-chain cutoff, whatever mode came before it.
TEST_F(KalvettiPlugin, ProgramChangeGivesTheModesOwnTiming)
{
    Probe plugin;
    plugin.setProgram(1);
    // Setting "Mode" to 1.0 while program 1 is current stores mode 3 in that program. Visiting
    // program 0 and then choosing program 1 again applies its stored values afresh, after program
    // 0's mode.
    plugin.setParameter(Kalvetti::kMode, 1.f);
    plugin.setProgram(0);
    plugin.setProgram(1);
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.mode, 3);
    EXPECT_EQ(plugin.attackTime, 0.01f);
    EXPECT_EQ(plugin.sidechainFreq, 150.f);
    plugin.setParameter(Kalvetti::kMode, 0.f);
    plugin.applyPendingChanges();
    // Mode 0 brings back the fast attack and the 500 Hz side-chain cutoff that the default mode 2
    // also has.
    EXPECT_EQ(plugin.attackTime, 0.001f);
    EXPECT_EQ(plugin.sidechainFreq, 500.f);
}

TEST_F(KalvettiPlugin, IndicesOutsideTheTableAreIgnored)
{
    Probe plugin;
    // These are one past the last parameter and -1. Neither call may write anywhere or change the
    // running state.
    plugin.setParameter(Kalvetti::kNumParams, 1.f);
    plugin.setParameter(-1, 1.f);
    // Reading an index outside the table gives 0.
    EXPECT_EQ(plugin.getParameter(Kalvetti::kNumParams), 0.f);
    EXPECT_EQ(plugin.mode, 2);
    EXPECT_EQ(plugin.ratio, 2.f);
}

TEST_F(KalvettiPlugin, SuspendAndResumeClearTheDetector)
{
    Probe plugin;
    // Constant ±0.5 on the two channels gives the detector's average something to hold.
    std::vector<float> left(4800, 0.5f), right(4800, -0.5f);
    float* channels[] = {left.data(), right.data()};
    plugin.processReplacing(channels, channels, 4800);
    ASSERT_NE(plugin.average, 0.f);
    // The reset is queued like a parameter change, so it only shows after the pending changes are
    // applied.
    plugin.suspend();
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.average, 0.f);
    EXPECT_EQ(plugin.envelope, 4.f);
    // One block runs between the two calls, so resume has a filled detector to clear again.
    plugin.processReplacing(channels, channels, 4800);
    plugin.resume();
    plugin.applyPendingChanges();
    EXPECT_EQ(plugin.average, 0.f);
    EXPECT_EQ(plugin.envelope, 4.f);
}

TEST_F(KalvettiPlugin, ReadOutsAreTheProcessorsMeters)
{
    Probe plugin;
    std::vector<float> left(4800), right(4800);
    for (size_t i = 0; i < left.size(); i++)
        left[i] = right[i] = 0.5f * std::sin(0.6f * float(i));
    float* channels[] = {left.data(), right.data()};
    plugin.processReplacing(channels, channels, 4800);
    // This calls the processor's own meter through the base class, to compare it with the
    // plug-in's override.
    CCompressor& processor = plugin;
    float level = processor.getInputLevel();
    EXPECT_GT(level, 0.1f);
    EXPECT_EQ(plugin.getInputLevel(), level) << "the same meter, nothing new since";
    float gain = plugin.getGain();
    // A gain below the full +10 dB make-up shows that the 0.5-amplitude sine was compressed.
    EXPECT_LT(gain, std::pow(10.f, 0.5f));
    EXPECT_GT(gain, 0.f);
}

// One block with "Amount" at NaN must not leave the compressor stuck at full make-up gain.
TEST_F(KalvettiPlugin, ANaNAmountFromTheHostDoesNotOutlastIt)
{
    // The lambda runs ten 4800-frame blocks of a 0.5-amplitude sine at "Amount" 1.0, with NaN in
    // block 2 only when asked. It returns the peak of the last block's output, seven blocks after
    // any NaN.
    auto peakAfter = [](Kalvetti::CMyVSTPlugin& plugin, bool nanBlock) {
        std::vector<float> left(4800), right(4800);
        float* channels[] = {left.data(), right.data()};
        float peak = 0.f;
        for (int block = 0; block < 10; block++)
        {
            for (int i = 0; i < 4800; i++)
                left[i] = right[i] = 0.5f * std::sin(0.0654f * float(block * 4800 + i));
            plugin.setParameter(Kalvetti::kAmount, nanBlock && block == 2
                                                       ? std::numeric_limits<float>::quiet_NaN()
                                                       : 1.f);
            plugin.processReplacing(channels, channels, 4800);
            if (block == 9)
                for (float s : left)
                    peak = std::max(peak, std::fabs(s));
        }
        return peak;
    };
    Probe clean, disturbed;
    const float expected = peakAfter(clean, false);
    const float measured = peakAfter(disturbed, true);
    ASSERT_TRUE(std::isfinite(measured));
    // The two peaks must agree within 0.5 dB, as a ratio of amplitudes.
    EXPECT_NEAR(20.f * std::log10(measured / expected), 0.f, 0.5f);
}

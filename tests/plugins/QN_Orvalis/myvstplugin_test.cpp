// Orvalis::CMyVSTPlugin: defaults, "Mode" gating, the momentary "Reset", channel modes, the bus.
#include "myvstplugin.h"
#include "sineplayer.h"
#include "stubhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// Records what the editor would be told.
class Plugin : public Orvalis::CMyVSTPlugin
{
public:
    // The host is versionOnlyHost, which the host-sync test treats as one that supplies no time
    // information.
    Plugin()
        : CMyVSTPlugin(versionOnlyHost, 6, 6, Orvalis::kNumPrograms, Orvalis::kNumParams)
    {
    }

    // Each call is appended in order, so tests can compare the exact sequence of editor
    // notifications, such as the 1 then 0 of a reset.
    void tellEditor(VstInt32 index, float value) override { told.emplace_back(index, value); }

    void play(double seconds, double dbfs)
    {
        // Feeds a sine at one amplitude on all six channels at 44.1 kHz through processReplacing
        // for the given duration; dbfs is turned into a linear amplitude first.
        SinePlayer player(6, 44100.0);
        player.play([this](float** in, float** out, int32_t n) { processReplacing(in, out, n); },
                    seconds, std::vector<double>(6, dbfsToAmplitude(dbfs)));
    }

    int measuredChannels()
    {
        int count = 0;
        // Stops at the first channel whose true-peak hold is still near zero, so the result counts
        // the leading channels from 0 that were measured.
        while (count < 6 && getTruePeakHold(count) > 1e-8f)
            count++;
        return count;
    }

    std::vector<std::pair<VstInt32, float>> told;
};

VstSpeakerArrangement arrangement(VstInt32 channels)
{
    VstSpeakerArrangement a{};
    // Only a count of 2 is labelled stereo; any other count, including 8, gets the 5.1 type while
    // numChannels keeps the requested count.
    a.type = channels == 2 ? kSpeakerArrStereo : kSpeakerArr51;
    a.numChannels = channels;
    return a;
}
} // namespace

TEST(OrvalisPlugin, StartsAtTheDefaultsMeasuringAllSixChannels)
{
    Plugin plugin;
    const float normalised[] = {0.f, 1.f, 0.f, 0.f, 0.f, 0.f};
    for (int i = 0; i < Orvalis::kNumParams; i++)
        EXPECT_EQ(plugin.getParameter(i), normalised[i]) << i;
    plugin.play(0.5, -20.0);
    EXPECT_EQ(plugin.measuredChannels(), 6);
    // Three channels weigh 1, the fourth 0 and the last two 1.41; the weighted powers add, so
    // loudness rises by 10·log10(5.82) ≈ 7.65 dB, giving about -15.35.
    const double weights = 1 + 1 + 1 + 0 + 1.41 + 1.41;
    EXPECT_NEAR(plugin.getMomentary(), -23.0 + 10.0 * std::log10(weights), 0.05);
    EXPECT_GT(plugin.getElapsedTime(), 0.f) << "measuring on, host sync off";
}

// Gating shows on material below the absolute gate: gated it has no integrated loudness.
TEST(OrvalisPlugin, ModeSelectsTheGatingOfItsScale)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float normalised;
        bool gated;
    } cases[] = {{4.f / 11.f, false}, {6.f / 11.f, true}, {5.f / 11.f, false}, {1.f, true},
                 {0.45f, false},      {0.5f, true},       {nan, true},         {2.f, true}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        plugin.setParameter(Orvalis::kMode, c.normalised);
        // At -80 dBFS every block falls below the absolute gate, so a gated integrated value stays
        // at the -160 floor.
        plugin.play(0.5, -80.0);
        EXPECT_EQ(plugin.getIntegrated() == -160.f, c.gated) << c.normalised;
    }
}

TEST(OrvalisPlugin, ResetClearsOnceAndFallsBackToZero)
{
    Plugin plugin;
    plugin.play(1.0, -20.0);
    plugin.told.clear();
    // Reset is momentary: the stored value reads 0 right away and the editor hears 1 followed by
    // 0.
    plugin.setParameter(Orvalis::kReset, 1.f);
    EXPECT_EQ(plugin.getParameter(Orvalis::kReset), 0.f);
    using Told = std::vector<std::pair<VstInt32, float>>;
    EXPECT_EQ(plugin.told, (Told{{Orvalis::kReset, 1.f}, {Orvalis::kReset, 0.f}}));
    plugin.play(0.05, -20.0);
    EXPECT_EQ(plugin.getElapsedTime(), 0.f) << "cleared at the next process call";
    EXPECT_EQ(plugin.getMaxMomentary(), -160.f);

    // Neither 0.4 nor 0.5 triggers a reset; both are stored as given, and measurement keeps
    // running.
    for (float value : {0.4f, 0.5f})
    {
        plugin.play(0.5, -20.0);
        plugin.setParameter(Orvalis::kReset, value);
        EXPECT_EQ(plugin.getParameter(Orvalis::kReset), value);
        plugin.play(0.05, -20.0);
        EXPECT_GT(plugin.getElapsedTime(), 0.f) << value << " is no reset";
    }
}

TEST(OrvalisPlugin, IndicesOutsideTheTableAreIgnored)
{
    Plugin plugin;
    plugin.told.clear();
    // kNumParams itself, a negative index and a far one are all rejected without notifying the
    // editor, and reading past the table gives 0.
    for (VstInt32 index : {VstInt32(Orvalis::kNumParams), -1, 1000})
        plugin.setParameter(index, 1.f);
    EXPECT_TRUE(plugin.told.empty());
    EXPECT_EQ(plugin.getParameter(Orvalis::kNumParams), 0.f);
}

TEST(OrvalisPlugin, ProcessAndHostsyncSwitchCounting)
{
    Plugin plugin;
    // With Process off nothing is counted, even across a full second of audio.
    plugin.setParameter(Orvalis::kProcess, 0.f);
    plugin.play(1.0, -20.0);
    EXPECT_EQ(plugin.getElapsedTime(), 0.f);
    plugin.setParameter(Orvalis::kProcess, 1.f);
    // Host sync on with a host that reports no transport also stops counting, as if the host were
    // stopped.
    plugin.setParameter(Orvalis::kHostSync, 1.f);
    plugin.play(1.0, -20.0);
    EXPECT_EQ(plugin.getElapsedTime(), 0.f) << "a host without time information is stopped";
    plugin.setParameter(Orvalis::kHostSync, 0.f);
    plugin.play(1.0, -20.0);
    // With both switches back, exactly one second of audio gives an elapsed time of 1.
    EXPECT_FLOAT_EQ(plugin.getElapsedTime(), 1.f);
}

TEST(OrvalisPlugin, ChanModeChoosesTheMeasuredChannels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float normalised;
        int channels;
    } cases[] = {{0.f, 6}, {0.5f, 2}, {1.f, 6}, {0.2f, 6}, {0.3f, 2}, {0.8f, 6}, {nan, 6}};
    for (const Case& c : cases)
    {
        Plugin plugin;
        plugin.setParameter(Orvalis::kChanMode, c.normalised);
        plugin.play(0.1, -6.0);
        EXPECT_EQ(plugin.measuredChannels(), c.channels) << c.normalised;
    }
}

TEST(OrvalisPlugin, AutomaticChanModeFollowsTheNarrowerSideOfTheBus)
{
    Plugin plugin;
    VstSpeakerArrangement stereo = arrangement(2), surround = arrangement(6);
    plugin.told.clear();
    // Stereo in and surround out resolve to the narrower two channels, and the editor is told once
    // that ChanMode is 0.
    EXPECT_TRUE(plugin.setSpeakerArrangement(&stereo, &surround));
    plugin.play(0.1, -6.0);
    EXPECT_EQ(plugin.measuredChannels(), 2);
    using Told = std::vector<std::pair<VstInt32, float>>;
    EXPECT_EQ(plugin.told, (Told{{Orvalis::kChanMode, 0.f}}));

    plugin.told.clear();
    EXPECT_TRUE(plugin.setSpeakerArrangement(&stereo, &stereo));
    EXPECT_TRUE(plugin.told.empty()) << "the same width changes nothing";

    VstSpeakerArrangement wide = arrangement(8);
    // An eight-channel bus is capped at the six channels the engine has.
    EXPECT_TRUE(plugin.setSpeakerArrangement(&wide, &wide));
    plugin.play(0.1, -6.0);
    EXPECT_EQ(plugin.measuredChannels(), 6) << "never more than the engine has";

    EXPECT_FALSE(plugin.setSpeakerArrangement(nullptr, &wide));
}

TEST(OrvalisPlugin, FixedChanModeKeepsItsWidthAndTheBusIsUsedOnReturnToAutomatic)
{
    Plugin plugin;
    // ChanMode 1 fixes six channels, so the stereo bus that follows is ignored.
    plugin.setParameter(Orvalis::kChanMode, 1.f);
    VstSpeakerArrangement stereo = arrangement(2);
    EXPECT_TRUE(plugin.setSpeakerArrangement(&stereo, &stereo));
    plugin.play(0.1, -6.0);
    EXPECT_EQ(plugin.measuredChannels(), 6);

    plugin.setParameter(Orvalis::kChanMode, 0.f);
    // The switch back to automatic is paired with a reset; the next block then measures the stored
    // two-channel bus.
    plugin.setParameter(Orvalis::kReset, 1.f);
    plugin.play(0.1, -6.0);
    EXPECT_EQ(plugin.measuredChannels(), 2);
}

TEST(OrvalisPlugin, SampleRateChangeRestartsTheMeasurementOnce)
{
    Plugin plugin;
    plugin.play(1.0, -20.0);
    plugin.setSampleRate(44100.f);
    plugin.play(0.01, -20.0);
    EXPECT_GT(plugin.getElapsedTime(), 0.f) << "the same rate changes nothing";
    // A new rate is not applied at once: elapsed time survives until the next process call clears
    // it, and CProcessor then reports 48000.
    plugin.setSampleRate(48000.f);
    EXPECT_GT(plugin.getElapsedTime(), 0.f) << "the audio thread restarts it";
    plugin.play(0.01, -20.0);
    EXPECT_EQ(plugin.getElapsedTime(), 0.f);
    EXPECT_EQ(plugin.CProcessor::getSampleRate(), 48000.f);
}

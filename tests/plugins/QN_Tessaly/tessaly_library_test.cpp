// QN_Tessaly's library measuring what a host feeds it: read through the plug-in object.
#include "myvstplugin.h"
#include "pluginhost.h"
#include "sineplayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The library's own plug-in object; its engine answers through the library's code.
class TessalyInHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.load(QN_TESSALY_PATH)) << host.error();
        // The rate is set to 44100 before resuming, matching the rate play gives SinePlayer.
        host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.f);
        host.dispatch(effMainsChanged, 0, 1);
    }

    COrvalis& engine()
    {
        // The record's object is the plug-in's AudioEffect; it is cast down to CMyVSTPlugin and
        // returned as its COrvalis base, whose getters read the meters.
        return *static_cast<Tessaly::CMyVSTPlugin*>(static_cast<AudioEffect*>(host.effect()->object));
    }

    void play(double seconds, double dbfs = -23.0)
    {
        SinePlayer player(2, 44100.0);
        // The same amplitude goes to both channels, so the stereo reading should equal the
        // per-channel level.
        double a = dbfsToAmplitude(dbfs);
        player.play([this](float** in, float** out, int32_t n) { host.processReplacing(in, out, n); },
                    seconds, {a, a});
    }

    PluginHost host;
};
} // namespace

TEST_F(TessalyInHost, MeasuresStereoLoudness)
{
    play(20.0, -23.0);
    EXPECT_NEAR(engine().getIntegrated(), -23.0, 0.1);
    EXPECT_NEAR(engine().getShortTerm(), -23.0, 0.1);
    // True peak is compared as an amplitude, not in dB.
    EXPECT_NEAR(engine().getMaxTruePeak(), dbfsToAmplitude(-23.0), 0.001);
}

TEST_F(TessalyInHost, HostSyncAndProcessDecideWhatCounts)
{
    // Hostsync on: with NoTimeInfo no time is counted; while Playing, 1 s counts; with Process at
    // 0, time stops but the momentary reading follows the -33 dBFS tone.
    host.setParameter(3, 1.f);
    host.transport = PluginHost::Transport::NoTimeInfo;
    play(1.0);
    EXPECT_EQ(engine().getElapsedTime(), 0.f);
    host.transport = PluginHost::Transport::Playing;
    play(1.0);
    EXPECT_FLOAT_EQ(engine().getElapsedTime(), 1.f);
    host.setParameter(1, 0.f);
    play(1.0, -33.0);
    EXPECT_FLOAT_EQ(engine().getElapsedTime(), 1.f) << "paused";
    EXPECT_NEAR(engine().getMomentary(), -33.0, 0.05) << "momentary still follows";
}

TEST_F(TessalyInHost, MeasurementSurvivesSuspendAndResumeUntilReset)
{
    play(2.0);
    // Suspending and resuming keep the measurement, so 2 s plus 1 s gives 3 s; only Reset clears
    // it.
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    play(1.0);
    EXPECT_FLOAT_EQ(engine().getElapsedTime(), 3.f);
    host.setParameter(2, 1.f);
    play(0.05);
    EXPECT_EQ(engine().getElapsedTime(), 0.f);
}

TEST_F(TessalyInHost, ModeHalfGoesUpToAGatedScale)
{
    struct Case
    {
        float normalised;
        bool gated;
    } cases[] = {{4.f / 11.f, false}, {0.5f, true}, {5.f / 11.f, false}, {1.f, true}};
    for (const Case& c : cases)
    {
        host.setParameter(0, c.normalised);
        host.setParameter(2, 1.f);
        play(0.5, -80.0);
        EXPECT_EQ(engine().getIntegrated() == -160.f, c.gated) << c.normalised;
    }
}

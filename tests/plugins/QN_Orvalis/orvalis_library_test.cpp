// QN_Orvalis's library measuring what a host feeds it: read through the plug-in object.
#include "myvstplugin.h"
#include "pluginhost.h"
#include "sineplayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The library's own plug-in object; its engine answers through the library's code.
class OrvalisInHost : public ::testing::Test
{
protected:
    // SetUp sets the same 48 kHz in the plug-in and on the host before resuming, so the player and
    // the measurement agree on time.
    void SetUp() override
    {
        ASSERT_TRUE(host.load(QN_ORVALIS_PATH)) << host.error();
        host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
        host.sampleRate = 48000.0;
        host.dispatch(effMainsChanged, 0, 1);
    }

    COrvalis& engine()
    {
        // The object field holds an AudioEffect pointer, so the void pointer is first cast back to
        // that type and only then down to the plug-in class. Casting it straight to the derived
        // class would skip any base-offset adjustment.
        return *static_cast<Orvalis::CMyVSTPlugin*>(static_cast<AudioEffect*>(host.effect()->object));
    }

    void play(double seconds, double dbfs = -20.0)
    {
        SinePlayer player(6, 48000.0);
        player.play([this](float** in, float** out, int32_t n) { host.processReplacing(in, out, n); },
                    seconds, std::vector<double>(6, dbfsToAmplitude(dbfs)));
    }

    int measuredChannels()
    {
        int count = 0;
        // The count stops at the first channel whose true-peak hold is not above 1e-8, so a silent
        // channel hides every channel after it.
        while (count < 6 && engine().getTruePeakHold(count) > 1e-8f)
            count++;
        return count;
    }

    VstIntPtr setBus(VstInt32 inputs, VstInt32 outputs)
    {
        VstSpeakerArrangement in{}, out{};
        in.numChannels = inputs;
        out.numChannels = outputs;
        return host.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out);
    }

    PluginHost host;
};
} // namespace

TEST_F(OrvalisInHost, MeasuresAFiveOneBus)
{
    SinePlayer player(6, 48000.0);
    // Channel 3 is silent, and the others play at -28, -28, -24, -30 and -30 dBFS. The highest of
    // these, -24 dBFS, is the expected maximum true peak.
    std::vector<double> levels = {dbfsToAmplitude(-28), dbfsToAmplitude(-28), dbfsToAmplitude(-24),
                                  0.0, dbfsToAmplitude(-30), dbfsToAmplitude(-30)};
    player.play([this](float** in, float** out, int32_t n) { host.processReplacing(in, out, n); },
                20.0, levels);
    EXPECT_NEAR(engine().getIntegrated(), -23.0, 0.1);
    EXPECT_NEAR(engine().getMomentary(), -23.0, 0.1);
    EXPECT_NEAR(engine().getMaxTruePeak(), dbfsToAmplitude(-24), 0.01);
}

TEST_F(OrvalisInHost, HostSyncCountsOnlyWhileTheHostReportsPlaying)
{
    host.setParameter(3, 1.f);
    struct Case
    {
        PluginHost::Transport transport;
        // Only the Playing rounds add their second, giving 0, 0, 1, 1 and 2.
        float elapsedAfter;
    } cases[] = {{PluginHost::Transport::NoTimeInfo, 0.f},
                 {PluginHost::Transport::Stopped, 0.f},
                 {PluginHost::Transport::Playing, 1.f},
                 {PluginHost::Transport::Stopped, 1.f},
                 {PluginHost::Transport::Playing, 2.f}};
    for (const Case& c : cases)
    {
        host.transport = c.transport;
        play(1.0);
        EXPECT_FLOAT_EQ(engine().getElapsedTime(), c.elapsedAfter);
        EXPECT_NEAR(engine().getMomentary(), -15.36, 0.05) << "momentary runs regardless";
    }
}

TEST_F(OrvalisInHost, SpeakerArrangementInEachChannelMode)
{
    struct Case
    {
        float chanMode;
        VstInt32 inputs, outputs;
        int measured;
    } cases[] = {{0.f, 2, 6, 2},   {0.f, 6, 6, 6},   {0.f, 1, 1, 1},   {0.f, 8, 8, 6},
                 {0.5f, 6, 6, 2},  {0.5f, 1, 2, 2},  {1.f, 2, 2, 6},   {1.f, 6, 6, 6}};
    for (const Case& c : cases)
    {
        host.setParameter(4, c.chanMode);
        EXPECT_EQ(setBus(c.inputs, c.outputs), 1);
        // A reset before each round clears the true-peak holds from the previous case.
        host.setParameter(2, 1.f);
        play(0.1);
        EXPECT_EQ(measuredChannels(), c.measured)
            << "mode " << c.chanMode << ", bus " << c.inputs << "/" << c.outputs;
    }
}

TEST_F(OrvalisInHost, MeasurementSurvivesSuspendAndResume)
{
    play(2.0);
    float integrated = engine().getIntegrated();
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(engine().getIntegrated(), integrated);
    play(1.0);
    // Host sync stays off here, so elapsed time counts without the transport: 2 s before the
    // suspend plus 1 s after it gives 3.
    EXPECT_FLOAT_EQ(engine().getElapsedTime(), 3.f);
}

TEST_F(OrvalisInHost, ResetAndSampleRateChangeRestartTheMeasurement)
{
    play(1.0);
    host.setParameter(2, 1.f);
    play(0.05);
    EXPECT_EQ(engine().getElapsedTime(), 0.f);
    // With nothing measured yet, the integrated loudness reads the -160 floor.
    EXPECT_EQ(engine().getIntegrated(), -160.f);

    play(1.0);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.f);
    play(0.01);
    EXPECT_EQ(engine().getElapsedTime(), 0.f);
}

TEST_F(OrvalisInHost, ScalesSwitchGatingThroughTheHost)
{
    // 4/11 selects step 4 of Mode's eleven.
    host.setParameter(0, 4.f / 11.f);
    play(1.0, -80.0);
    EXPECT_NEAR(engine().getIntegrated(), -83.0 + 7.65, 0.2) << "ATSC: ungated power mean";
    host.setParameter(0, 0.f);
    play(0.1, -80.0);
    EXPECT_EQ(engine().getIntegrated(), -160.f) << "EBU R128: below the absolute gate";
}

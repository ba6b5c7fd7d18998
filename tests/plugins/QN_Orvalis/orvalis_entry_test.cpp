// QN_Orvalis as a host loads it: identity, parameters, capabilities, bus, transport, audio.
#include "alloccounter.h"
#include "pluginhost.h"
#include "sineplayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Each test gets a freshly loaded library, because SetUp runs before every test. An ASSERT that
// fails in SetUp ends the test before its body runs, with the host's error text attached.
class OrvalisLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_ORVALIS_PATH)) << host.error(); }

    VstIntPtr canDo(const char* text)
    {
        // The dispatcher's pointer argument is not const, so the capability name is copied into a
        // writable buffer. std::string keeps a terminating null after its characters, so &copy[0]
        // reads as a C string.
        std::string copy = text;
        return host.dispatch(effCanDo, 0, 0, &copy[0]);
    }

    VstIntPtr setBus(VstInt32 inputs, VstInt32 outputs)
    {
        // Value-initialisation zeroes every field. The two channel counts are then the only
        // non-zero data the plug-in sees.
        VstSpeakerArrangement in{}, out{};
        in.numChannels = inputs;
        out.numChannels = outputs;
        // Following the VST 2 convention, the input arrangement travels in the integer argument
        // and the output arrangement in the pointer argument. The tests take a return of 1 as
        // acceptance.
        return host.dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out);
    }

    // Plays the player's tone on all six channels; true when it passed bit for bit.
    bool passesThrough(SinePlayer& player, double seconds, const std::vector<double>& levels)
    {
        // The flag starts true and is ANDed after every block, so a single block that differs
        // makes the whole run false. memcmp compares bits, so output that is merely close does not
        // count as equal.
        bool identical = true;
        player.play(
            [&](float** in, float** out, int32_t n) {
                host.processReplacing(in, out, n);
                // This checks six channels, so every player passed in must have been built with
                // six.
                for (int c = 0; c < 6; c++)
                    identical = identical && std::memcmp(in[c], out[c], n * sizeof(float)) == 0;
            },
            seconds, levels);
        return identical;
    }

    void playAndExpectPassThrough(double seconds)
    {
        // With 441-frame blocks, the 0.1 s played in the transport test comes to 10 blocks only
        // when the host's rate is 44100 Hz.
        SinePlayer player(6, host.sampleRate, 441);
        EXPECT_TRUE(passesThrough(player, seconds, std::vector<double>(6, 0.5)));
    }

    PluginHost host;
};
} // namespace

TEST_F(OrvalisLibrary, Identity)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'O', 'V'));
    EXPECT_EQ(effect->numInputs, 6);
    EXPECT_EQ(effect->numOutputs, 6);
    EXPECT_EQ(effect->numParams, 6);
    // With 16 programs, index 15 is the last valid one, and its name carries that same index.
    EXPECT_EQ(effect->numPrograms, 16);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->flags, effFlagsCanReplacing | effFlagsHasEditor);
    EXPECT_EQ(host.text(effGetEffectName), "QN_Orvalis");
    EXPECT_EQ(host.text(effGetProductString), "QN_Orvalis");
    EXPECT_EQ(host.text(effGetVendorString), "Quenbright");
    EXPECT_EQ(host.dispatch(effGetTailSize), 0);
    EXPECT_EQ(host.text(effGetProgramNameIndexed, 15), "Program 15");
}

TEST_F(OrvalisLibrary, ParametersNamesAndDisplays)
{
    struct Row
    {
        const char* name;
        float normalised;
        const char* display;
    } rows[] = {{"Mode", 0.f, "0.0"},     {"Process", 1.f, "1.0"},  {"Reset", 0.f, "0.0"},
                {"Hostsync", 0.f, "0.0"}, {"ChanMode", 0.f, " 0"}, {"GraphMde", 0.f, " 0"}};
    // Each row is checked against the plug-in's state right after loading, so the expected values
    // are its defaults.
    for (VstInt32 i = 0; i < 6; i++)
    {
        EXPECT_EQ(host.text(effGetParamName, i), rows[i].name);
        EXPECT_EQ(host.text(effGetParamLabel, i), "");
        EXPECT_EQ(host.getParameter(i), rows[i].normalised) << rows[i].name;
        EXPECT_EQ(host.text(effGetParamDisplay, i), rows[i].display) << rows[i].name;
    }
    host.setParameter(0, 1.f);
    host.setParameter(4, 0.5f);
    host.setParameter(5, 1.f);
    // Mode reads 0.0 at 0 and 11.0 at 1.0. ChanMode reads 1 at 0.5, and GraphMde reads 7 at 1.0.
    EXPECT_EQ(host.text(effGetParamDisplay, 0), "11.0");
    EXPECT_EQ(host.text(effGetParamDisplay, 4), " 1");
    EXPECT_EQ(host.text(effGetParamDisplay, 5), " 7");
}

TEST_F(OrvalisLibrary, CapabilityAnswers)
{
    struct Answer
    {
        const char* text;
        VstIntPtr answer;
    } answers[] = {{"plugAsChannelInsert", 1}, {"plugAsSend", 1},        {"mixDryWet", 1},
                   {"1in1out", 1},             {"1in2out", -1},          {"2in1out", -1},
                   {"2in2out", 1},             {"2in4out", -1},          {"4in2out", -1},
                   {"4in4out", 1},             {"4in8out", -1},          {"8in4out", -1},
                   {"8in8out", -1},            {"sendVstEvents", -1},    {"sendVstMidiEvent", -1},
                   {"receiveVstEvents", -1},   {"receiveVstMidiEvent", -1},
                   {"receiveVstTimeInfo", -1}, {"offline", -1},          {"noRealTime", -1},
                   {"midiProgramNames", -1},   {"bypass", -1},           {"5in5out", -1}};
    // Every string gets a definite answer, 1 for yes and -1 for no, and none returns 0. An unknown
    // name such as "5in5out" is also answered -1.
    for (const Answer& a : answers)
        EXPECT_EQ(canDo(a.text), a.answer) << a.text;
}

TEST_F(OrvalisLibrary, ResetIsMomentary)
{
    // Setting Reset to 1 reads back as 0 at once. A smaller value such as 0.4 is stored and read
    // back unchanged.
    host.setParameter(2, 1.f);
    EXPECT_EQ(host.getParameter(2), 0.f);
    EXPECT_EQ(host.text(effGetParamDisplay, 2), "0.0");
    host.setParameter(2, 0.4f);
    EXPECT_FLOAT_EQ(host.getParameter(2), 0.4f);
}

TEST_F(OrvalisLibrary, EveryBusIsAcceptedInEveryChannelMode)
{
    for (float mode : {0.f, 0.5f, 1.f})
    {
        host.setParameter(4, mode);
        for (VstInt32 width : {1, 2, 6, 8})
        {
            // The player still plays six channels when the bus is 1 or 8 wide, and all six must
            // come through unchanged whatever width was announced.
            EXPECT_EQ(setBus(width, 6), 1) << mode << " " << width;
            EXPECT_EQ(host.getParameter(4), mode) << "the channel mode stays as set";
            playAndExpectPassThrough(0.05);
        }
    }
}

TEST_F(OrvalisLibrary, AsksForTheTransportEveryBlockWhateverTheHostAnswers)
{
    // Host sync is on, so the plug-in asks for the time.
    host.setParameter(3, 1.f);
    for (PluginHost::Transport transport :
         {PluginHost::Transport::NoTimeInfo, PluginHost::Transport::Stopped,
          PluginHost::Transport::Playing})
    {
        host.transport = transport;
        // The count is cleared each round, so the 10 belongs to that transport alone.
        host.timeRequests = 0;
        playAndExpectPassThrough(0.1);
        EXPECT_EQ(host.timeRequests, 10) << "one request per 441-frame block";
        // The filter mask the plug-in passed on its last request must ask for the playing flag.
        EXPECT_EQ(host.lastTimeFilter, kVstTransportPlaying);
    }
}

// At 48 kHz with the transport playing and host sync on, in blocks that straddle the 100-ms
// boundaries, with a reset between rounds (carried out inside the next process call):
// process calls allocate nothing and pass every channel through unchanged, also after a
// suspend and resume.
TEST_F(OrvalisLibrary, ProcessingAllocatesNothingAndPassesThrough)
{
    // The plug-in and the host are switched to 48 kHz before the resume, so the player generates
    // audio at the rate the plug-in was told.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.sampleRate = 48000.0;
    host.dispatch(effMainsChanged, 0, 1);
    host.transport = PluginHost::Transport::Playing;
    host.setParameter(3, 1.f);
    // A 100 ms boundary falls every 4800 frames. With 1000-frame blocks it lands inside the fifth
    // block, at frame 800.
    SinePlayer player(6, 48000.0, 1000);
    std::vector<double> levels(6, 0.25);
    for (int round = 0; round < 3; round++)
    {
        // The counter is created inside the loop, so each round counts only what happens from here
        // until count() is read.
        AllocationCounter allocations;
        bool identical = passesThrough(player, 3.5, levels);
        EXPECT_EQ(allocations.count(), 0) << "round " << round;
        EXPECT_TRUE(identical) << "round " << round;
        // Round 0 runs without a pending reset, while rounds 1 and 2 start by carrying one out. An
        // allocation made during a reset therefore shows up in their counts.
        host.setParameter(2, 1.f);
    }
    host.dispatch(effMainsChanged, 0, 0);
    host.dispatch(effMainsChanged, 0, 1);
    playAndExpectPassThrough(0.2);
}

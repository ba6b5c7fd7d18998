// QN_Tessaly as a host loads it: identity, its four parameters, default capabilities, audio.
#include "alloccounter.h"
#include "pluginhost.h"
#include "sineplayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class TessalyLibrary : public ::testing::Test
{
protected:
    // A failed load stops the test with the host's error text, so every test body starts with a
    // loaded effect.
    void SetUp() override { ASSERT_TRUE(host.load(QN_TESSALY_PATH)) << host.error(); }
    PluginHost host;
};
} // namespace

TEST_F(TessalyLibrary, Identity)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'T', '2'));
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 4);
    EXPECT_EQ(effect->numPrograms, 16);
    // Only replacing processing and an editor; any further flag bit fails the comparison.
    EXPECT_EQ(effect->flags, effFlagsCanReplacing | effFlagsHasEditor);
    EXPECT_EQ(host.text(effGetEffectName), "QN_Tessaly");
    EXPECT_EQ(host.text(effGetProductString), "QN_Tessaly");
    EXPECT_EQ(host.text(effGetProgramNameIndexed, 0), "Program 00");
}

TEST_F(TessalyLibrary, CapabilitiesAreTheRecordDefaults)
{
    struct Answer
    {
        const char* text;
        VstIntPtr answer;
    } answers[] = {{"1in1out", 1}, {"1in2out", 1},  {"2in1out", 1},        {"2in2out", 1},
                   {"4in4out", -1}, {"8in8out", -1}, {"plugAsSend", 1},     {"bypass", -1},
                   {"receiveVstTimeInfo", -1}};
    for (const Answer& a : answers)
    {
        // Copied into a std::string so the dispatcher gets a writable buffer rather than a string
        // literal.
        std::string text = a.text;
        EXPECT_EQ(host.dispatch(effCanDo, 0, 0, &text[0]), a.answer) << a.text;
    }
}

TEST_F(TessalyLibrary, FourParametersAndAMomentaryReset)
{
    const char* names[] = {"Mode", "Process", "Reset", "Hostsync"};
    // Process (index 1) is the only parameter that starts at 1.
    const float defaults[] = {0.f, 1.f, 0.f, 0.f};
    for (VstInt32 i = 0; i < 4; i++)
    {
        EXPECT_EQ(host.text(effGetParamName, i), names[i]);
        EXPECT_EQ(host.text(effGetParamLabel, i), "");
        EXPECT_EQ(host.getParameter(i), defaults[i]) << names[i];
    }
    host.setParameter(0, 0.5f);
    // A Mode value of 0.5 must display as "5.5".
    EXPECT_EQ(host.text(effGetParamDisplay, 0), "5.5");
    host.setParameter(2, 1.f);
    // Reset reads back 0 right after being set to 1, so it never stays pressed.
    EXPECT_EQ(host.getParameter(2), 0.f);
    host.setParameter(4, 1.f);
    EXPECT_EQ(host.getParameter(4), 0.f) << "the loudness meter's channel mode is not here";
    // Index 4 is outside the four parameters: setting it changes nothing, it reads 0, and it has
    // no name.
    EXPECT_EQ(host.text(effGetParamName, 4), "");
}

TEST_F(TessalyLibrary, ProcessingAllocatesNothingAndPassesThrough)
{
    // Resumed once before the loop; every transport pass runs on the same resumed instance.
    host.dispatch(effMainsChanged, 0, 1);
    for (PluginHost::Transport transport :
         {PluginHost::Transport::NoTimeInfo, PluginHost::Transport::Stopped,
          PluginHost::Transport::Playing})
    {
        host.transport = transport;
        // Cleared each pass so that the count below belongs to this transport only.
        host.timeRequests = 0;
        SinePlayer player(2, host.sampleRate, 512);
        bool identical = true;
        const std::vector<double> levels = {0.5, -0.25};
        // Created after the player and the level vector, so their allocations are not counted;
        // only what happens during play is.
        AllocationCounter allocations;
        player.play(
            [&](float** in, float** out, int32_t n) {
                host.processReplacing(in, out, n);
                for (int c = 0; c < 2; c++)
                    identical = identical && std::memcmp(in[c], out[c], n * sizeof(float)) == 0;
            },
            2.0, levels);
        EXPECT_EQ(allocations.count(), 0);
        EXPECT_TRUE(identical);
        // The count is the same for all three transports, including NoTimeInfo, so the plug-in
        // asks for time on every block whatever the host answers.
        EXPECT_EQ(host.timeRequests, 173) << "one request per block";
        // Reset between passes, so the next transport starts from cleared measurements.
        host.setParameter(2, 1.f);
    }
}

// QN_Dunmara as a host loads it: identity, parameter texts, linked angles, audio, real time.
#include "alloccounter.h"
#include "answeringhost.h"
#include "linkedhosts.h"
#include "pluginhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
class DunmaraLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_DUNMARA_PATH)) << host.error(); }

    // Processes the two channels in place and returns them.
    std::vector<std::vector<float>> process(std::vector<float> left, std::vector<float> right)
    {
        float* channels[] = {left.data(), right.data()};
        host.processReplacing(channels, channels, VstInt32(left.size()));
        return {left, right};
    }

    PluginHost host;
};
} // namespace

TEST_F(DunmaraLibrary, Identity)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'D', 'M'));
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 4);
    EXPECT_EQ(effect->numPrograms, 32);
    EXPECT_EQ(effect->flags, effFlagsCanReplacing | effFlagsNoSoundInStop | effFlagsHasEditor);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(host.text(effGetEffectName), "QN_Dunmara");
    EXPECT_EQ(host.text(effGetProductString), "QN_Dunmara");
    EXPECT_EQ(host.dispatch(effGetTailSize), 0);
}

TEST_F(DunmaraLibrary, ParameterTextsAndDefaults)
{
    const struct
    {
        const char* name;
        float value;
        const char* display;
    } cases[] = {{"Mic1 ang", 0.25f, "-45.0"},
                 {"Mic2 ang", 0.75f, "+45.0"},
                 {"Solo", 0.f, "0"},
                 {"Link", 0.f, "0"}};
    for (VstInt32 i = 0; i < 4; i++)
    {
        EXPECT_EQ(host.text(effGetParamName, i), cases[i].name);
        EXPECT_EQ(host.text(effGetParamLabel, i), "");
        EXPECT_EQ(host.getParameter(i), cases[i].value);
        EXPECT_EQ(host.text(effGetParamDisplay, i), cases[i].display);
    }
    host.setParameter(0, 0.1f);
    EXPECT_EQ(host.text(effGetParamDisplay, 0), "-72.0");
    host.setParameter(2, 0.7f);
    EXPECT_EQ(host.text(effGetParamDisplay, 2), "1");
}

TEST_F(DunmaraLibrary, DefaultsPassTheAudioThrough)
{
    auto out = process({0.5f, -0.25f, 0.125f}, {-0.75f, 0.f, 1.f});
    EXPECT_EQ(out[0], (std::vector<float>{0.5f, -0.25f, 0.125f}));
    for (size_t i = 0; i < 3; i++)
        EXPECT_NEAR(out[1][i], (std::vector<float>{-0.75f, 0.f, 1.f})[i], 1e-7f);
}

TEST_F(DunmaraLibrary, LinkedAngleIsMirrored)
{
    host.setParameter(3, 1.f);
    host.setParameter(0, 0.5f);
    EXPECT_EQ(host.getParameter(1), 0.5f);
    EXPECT_EQ(host.text(effGetParamDisplay, 1), "+0.0");
    // Both microphones point straight ahead: each output is 0.7071 x (left + right).
    auto out = process({1.f}, {0.5f});
    EXPECT_NEAR(out[0][0], 0.70710678f * 1.5f, 1e-6f);
    EXPECT_NEAR(out[1][0], 0.70710678f * 1.5f, 1e-6f);
}

// A host that never answers what it is told shows what the plug-in holds after every set of
// its own.
TEST_F(DunmaraLibrary, AHostThatNeverAnswersShowsWhatThePluginHolds)
{
    host.setParameter(3, 1.f);
    for (const AngleSets& run : listeningHostRuns())
    {
        ListeningHost listening([this](VstInt32 i, float v) { host.setParameter(i, v); },
                                [this](VstInt32 i) { return host.getParameter(i); });
        host.onCall = [&](const PluginHost::HostCall& call) {
            if (call.opcode == audioMasterAutomate)
                listening.hear(call.index, call.opt);
        };
        EXPECT_EQ(listening.play(run.sets), "") << run.name;
        host.onCall = nullptr;
    }
}

// A host that answers each reported angle by setting it again, at once or later, on its own
// grid or off it, comes to rest within its step of the set, the angles mirrored.
TEST_F(DunmaraLibrary, AHostThatAnswersComesToRestWithinItsStep)
{
    host.setParameter(3, 1.f);
    for (const RestingHost& resting : restingHosts())
    {
        AnsweringHost answering(
            resting.answer, resting.when, [this](VstInt32 i, float v) { host.setParameter(i, v); },
            resting.times);
        host.onCall = std::ref(answering);
        const Failures failures = playAnswered(
            answering, resting.answer, [this](VstInt32 i, float v) { host.setParameter(i, v); },
            [this](VstInt32 i) { return host.getParameter(i); }, resting.mostAnswers(1));
        host.onCall = nullptr;
        EXPECT_EQ(failures.count, 0) << "answered " << resting.name() << ": " << failures.first;
    }
}

TEST_F(DunmaraLibrary, SoloAndProcessingAllocateNothing)
{
    std::vector<float> left(1024, 0.25f), right(1024, -0.5f);
    float* channels[] = {left.data(), right.data()};
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.dispatch(effMainsChanged, 0, 1);
    AllocationCounter counter;
    host.processReplacing(channels, channels, 1024);
    host.setParameter(2, 1.f);
    host.processReplacing(channels, channels, 1024);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(left, right); // soloed: microphone 1 on both outputs
}

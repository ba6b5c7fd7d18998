// QN_Ferravel as a host loads it: identity, the eight presets, audio, real time.
#include "alloccounter.h"
#include "pluginhost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Each test loads the plug-in library from QN_FERRAVEL_PATH afresh, and the ASSERT in SetUp stops
// the test with the host's error text when loading fails, so no test body runs against an empty
// host.
class FerravelLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_FERRAVEL_PATH)) << host.error(); }
    PluginHost host;
};

// The expected state of one program: its name, then the eight unit values and display strings in
// parameter order Azi L, Elev L, Active L, Width L, Azi R, Elev R, Active R, Width R.
struct Preset
{
    const char* name;
    float values[8];
    const char* displays[8];
};

// Listed in program order 0..7, and the tests index it by program number. Angles map 0..1 onto
// -60..60 degrees, so 0.25 shows "-30.0" and 115/120 shows "55.0". Widths show as whole percents,
// so 0.1 shows "10". Switches show as " 1" or " 0", with the leading space.
const Preset kPresets[] = {
    {"Default", {0.25f, 0.5f, 1, 0, 0.75f, 0.5f, 1, 0},
     {"-30.0", "0.0", " 1", " 0", "30.0", "0.0", " 1", " 0"}},
    {"Elevated", {0.25f, 115 / 120.f, 1, 0, 0.75f, 115 / 120.f, 1, 0},
     {"-30.0", "55.0", " 1", " 0", "30.0", "55.0", " 1", " 0"}},
    {"Lowered", {0.25f, 5 / 120.f, 1, 0, 0.75f, 5 / 120.f, 1, 0},
     {"-30.0", "-55.0", " 1", " 0", "30.0", "-55.0", " 1", " 0"}},
    {"Wide base", {5 / 120.f, 0.5f, 1, 0.1f, 115 / 120.f, 0.5f, 1, 0.1f},
     {"-55.0", "0.0", " 1", "10", "55.0", "0.0", " 1", "10"}},
    {"Wide sources", {0.25f, 0.5f, 1, 0.8f, 0.75f, 0.5f, 1, 0.8f},
     {"-30.0", "0.0", " 1", "80", "30.0", "0.0", " 1", "80"}},
    {"Pseudo stereo", {0.5f, 0.5f, 1, 0.8f, 0.5f, 0.5f, 1, 0.8f},
     {"0.0", "0.0", " 1", "80", "0.0", "0.0", " 1", "80"}},
    {"Mono far left", {5 / 120.f, 0.5f, 1, 0.1f, 0.75f, 0.5f, 0, 0},
     {"-55.0", "0.0", " 1", "10", "30.0", "0.0", " 0", " 0"}},
    {"Mono far right", {0.25f, 0.5f, 0, 0, 115 / 120.f, 0.5f, 1, 0.1f},
     {"-30.0", "0.0", " 0", " 0", "55.0", "0.0", " 1", "10"}},
};
} // namespace

TEST_F(FerravelLibrary, Identity)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'F', 'V'));
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 8);
    // The plug-in has 32 programs but only eight presets; ProgramsBeyondThePresetsHoldTheDefaults
    // covers the rest.
    EXPECT_EQ(effect->numPrograms, 32);
    EXPECT_EQ(effect->flags, effFlagsCanReplacing | effFlagsHasEditor);
    EXPECT_EQ(host.text(effGetEffectName), "QN_Ferravel");
    EXPECT_EQ(host.text(effGetProductString), "QN_Ferravel");
    const char* names[] = {"Azi L", "Elev L", "Active L", "Width L",
                           "Azi R", "Elev R", "Active R", "Width R"};
    const char* labels[] = {"deg", "deg", "", "%", "deg", "deg", "", "%"};
    for (VstInt32 i = 0; i < 8; i++)
    {
        EXPECT_EQ(host.text(effGetParamName, i), names[i]);
        EXPECT_EQ(host.text(effGetParamLabel, i), labels[i]);
    }
}

TEST_F(FerravelLibrary, EveryPresetThroughTheHost)
{
    // Each preset is selected through the dispatcher and then read back every way a host can: the
    // program number, the current and indexed names, and each parameter's value (within 1e-6) and
    // display text.
    for (VstInt32 p = 0; p < 8; p++)
    {
        const Preset& preset = kPresets[p];
        host.dispatch(effSetProgram, 0, p);
        EXPECT_EQ(host.dispatch(effGetProgram), p);
        EXPECT_EQ(host.text(effGetProgramName), preset.name);
        EXPECT_EQ(host.text(effGetProgramNameIndexed, p), preset.name);
        for (VstInt32 i = 0; i < 8; i++)
        {
            EXPECT_NEAR(host.getParameter(i), preset.values[i], 1e-6f) << preset.name << " " << i;
            EXPECT_EQ(host.text(effGetParamDisplay, i), preset.displays[i])
                << preset.name << " " << i;
        }
    }
}

TEST_F(FerravelLibrary, ProgramsBeyondThePresetsHoldTheDefaults)
{
    // Program 20 is past the eight presets, so it must hold the Default preset's values; its name
    // is only required to be non-empty.
    host.dispatch(effSetProgram, 0, 20);
    for (VstInt32 i = 0; i < 8; i++)
        EXPECT_NEAR(host.getParameter(i), kPresets[0].values[i], 1e-6f) << i;
    EXPECT_NE(host.text(effGetProgramName), "");
}

TEST_F(FerravelLibrary, MonoFarLeftHearsOnlyTheLeftInput)
{
    // The rate and the switch-on come before the program change and processing, as a host would
    // send them.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.dispatch(effMainsChanged, 0, 1);
    // Program 6, "Mono far left", switches the right source off. The left input is silent, so the
    // only input signal belongs to a source that is off, and both outputs must stay below 1e-6.
    host.dispatch(effSetProgram, 0, 6);
    std::vector<float> left(4800, 0.f), right(4800);
    for (size_t i = 0; i < right.size(); i++)
        right[i] = 0.5f * std::sin(0.1f * float(i));
    float* channels[] = {left.data(), right.data()};
    // The same buffers serve as inputs and outputs, so afterwards left and right hold the
    // processed audio that the loop measures.
    host.processReplacing(channels, channels, 4800);
    float largest = 0.f;
    for (size_t i = 0; i < left.size(); i++)
        largest = std::fmax(largest, std::fmax(std::fabs(left[i]), std::fabs(right[i])));
    EXPECT_LT(largest, 1e-6f);
}

TEST_F(FerravelLibrary, ProcessingAllocatesNothing)
{
    // Program 4, "Wide sources", sets both widths to 80 %, so the side signal path runs too.
    host.dispatch(effSetProgram, 0, 4);
    std::vector<float> left(1024, 0.25f), right(1024, -0.5f);
    float* channels[] = {left.data(), right.data()};
    // The counter is created only after the buffers are filled, right before the call under test.
    AllocationCounter counter;
    host.processReplacing(channels, channels, 1024);
    EXPECT_EQ(counter.count(), 0);
}

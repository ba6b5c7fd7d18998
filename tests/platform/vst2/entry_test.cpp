// Plug-in libraries loaded as a host loads them: the entry, the record and the dispatcher.
#include "alloccounter.h"
#include "pluginhost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Fixture with the pass-through test plug-in already loaded. A failed load stops the test in SetUp
// and prints the host's error.
class LoadedPlugin : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_TESTPASS_PATH)) << host.error(); }
    PluginHost host;
};
} // namespace

// The version answer is set before load. A host that answers 0 gets no effect from the entry, and
// the error text says "no effect".
TEST(Entry, HostAnsweringVersionZeroGetsNothing)
{
    PluginHost host;
    host.versionAnswer = 0;
    EXPECT_FALSE(host.load(QN_TESTPASS_PATH));
    EXPECT_NE(host.error().find("no effect"), std::string::npos) << host.error();
}

// A library whose entry gives null makes load fail with the same "no effect" error.
TEST(Entry, FactoryReturningNullGivesNull)
{
    PluginHost host;
    EXPECT_FALSE(host.load(QN_TESTNULLENTRY_PATH));
    EXPECT_NE(host.error().find("no effect"), std::string::npos) << host.error();
}

TEST(Entry, BothEntryNamesGiveAPlugin)
{
    SharedLibrary library;
    ASSERT_TRUE(library.load(QN_TESTPASS_PATH)) << library.error();
    // Both exported entry names must build a record with the effect magic. Each effect made is
    // closed through its own dispatcher so that none stays open when the library unloads.
    for (const char* name : {"VSTPluginMain", "main"})
    {
        auto entry = reinterpret_cast<AEffect* (*)(audioMasterCallback)>(library.symbol(name));
        ASSERT_NE(entry, nullptr) << name;
        // The callback answers 2400 to audioMasterVersion and 0 to every other question, which is
        // enough for the entry to build an effect.
        auto callback = [](AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*,
                           float) -> VstIntPtr { return opcode == audioMasterVersion ? 2400 : 0; };
        AEffect* effect = entry(callback);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->magic, kEffectMagic);
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
    }
    // Only the entry points are exported, so the factory inside the library must not be found by
    // name.
    EXPECT_EQ(library.symbol("createEffectInstance"), nullptr) << "only the entry is exported";
}

TEST(Entry, AllocationsInsideThePluginLibraryAreCounted)
{
    // The real-time checks rely on seeing what the library allocates, on every system.
    SharedLibrary library;
    ASSERT_TRUE(library.load(QN_TESTPASS_PATH)) << library.error();
    auto entry =
        reinterpret_cast<AEffect* (*)(audioMasterCallback)>(library.symbol("VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    auto callback = [](AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*,
                       float) -> VstIntPtr { return opcode == audioMasterVersion ? 2400 : 0; };
    AEffect* effect = nullptr;
    int allocations = 0;
    {
        // The counter lives only around the entry call, so the count covers just the effect's
        // construction inside the library.
        AllocationCounter counter;
        effect = entry(callback);
        allocations = counter.count();
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(allocations, 0) << "the plug-in object is made with new inside the library";
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
}

TEST_F(LoadedPlugin, RecordIdentityAndCounts)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->magic, kEffectMagic);
    // The unique ID is the four characters Q, N, T, P packed by vstFourCC.
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'T', 'P'));
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 3);
    EXPECT_EQ(effect->numPrograms, 4);
    EXPECT_EQ(effect->flags, effFlagsCanReplacing);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(host.text(effGetEffectName), "QN_TestPass");
    EXPECT_EQ(host.text(effGetProductString), "QN_TestPass");
    EXPECT_EQ(host.text(effGetVendorString), "Quenbright");
    EXPECT_EQ(host.dispatch(effGetVendorVersion), 2870);
    EXPECT_EQ(host.dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), 1);
    EXPECT_EQ(host.dispatch(effGetTailSize), 0);
    // Parameter 0 can be automated. There is no chunk, process precision 1 is answered with 0, and
    // effEditGetRect gives 0 because there is no editor.
    EXPECT_EQ(host.dispatch(effCanBeAutomated, 0), 1);
    EXPECT_EQ(host.dispatch(effGetChunk), 0);
    EXPECT_EQ(host.dispatch(effSetProcessPrecision, 0, 1), 0);
    EXPECT_EQ(host.dispatch(effEditGetRect), 0) << "no editor";
}

TEST_F(LoadedPlugin, ParameterNamesLabelsAndDisplays)
{
    struct Case
    {
        VstInt32 index;
        float value;
        const char* name;
        const char* label;
        const char* display;
    };
    // Each case sets a value and checks the texts it produces. Gain at 0.5 shows 0.0 dB and at
    // 0.25 shows -12.0. Mode at 1 shows " 3" with a leading space. Width at 0.505 shows 101 %.
    const Case cases[] = {
        {0, 0.5f, "Gain", "dB", "0.0"},   {0, 0.25f, "Gain", "dB", "-12.0"},
        {1, 1.f, "Mode", "", " 3"},       {2, 0.505f, "Width", "%", "101"},
    };
    for (const Case& c : cases)
    {
        host.setParameter(c.index, c.value);
        // The value must come back exactly as it was set, with no rounding to steps.
        EXPECT_EQ(host.getParameter(c.index), c.value);
        EXPECT_EQ(host.text(effGetParamName, c.index), c.name);
        EXPECT_EQ(host.text(effGetParamLabel, c.index), c.label);
        EXPECT_EQ(host.text(effGetParamDisplay, c.index), c.display);
    }
    // Index 3 is past the three parameters and -1 is negative. Neither request may write into the
    // host's buffer.
    char untouched[16] = "untouched";
    host.dispatch(effGetParamName, 3, 0, untouched);
    host.dispatch(effGetParamDisplay, -1, 0, untouched);
    EXPECT_STREQ(untouched, "untouched");
}

TEST_F(LoadedPlugin, CapabilitiesAreCaseSensitiveWholeStrings)
{
    struct Case
    {
        const char* text;
        VstIntPtr answer;
    };
    // The capitalised texts differ from entries that answer 1 only in their case.
    const Case cases[] = {{"2in2out", 1},    {"mixDryWet", 1},   {"receiveVstTimeInfo", -1},
                          {"bypass", -1},    {"MixDryWet", -1},  {"2IN2OUT", -1},
                          {"2in2", -1},      {"2in2outs", -1},   {"", -1},
                          {"4in4out", -1}};
    // The capability text travels in the pointer argument, and the const_cast is there because
    // that argument is not const.
    for (const Case& c : cases)
        EXPECT_EQ(host.dispatch(effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text;
    // A null text answers -1, like any capability the plug-in lacks.
    EXPECT_EQ(host.dispatch(effCanDo, 0, 0, nullptr), -1);
}

TEST_F(LoadedPlugin, ProgramsSwitchAndRename)
{
    // Program 0 starts named "Program 00". Switching to 2 brings in its name and its values: Gain
    // at 0.25, and Width displayed as " 50".
    EXPECT_EQ(host.text(effGetProgramName), "Program 00");
    host.dispatch(effSetProgram, 0, 2);
    EXPECT_EQ(host.dispatch(effGetProgram), 2);
    EXPECT_EQ(host.text(effGetProgramName), "Quiet narrow");
    EXPECT_EQ(host.getParameter(0), 0.25f);
    EXPECT_EQ(host.text(effGetParamDisplay, 2), " 50");
    // This name is longer than the stored program name. effSetProgramName renames the current
    // program, 2, and keeps only the first 24 characters, up to "far".
    char name[] = "Renamed by the host, far too long";
    host.dispatch(effSetProgramName, 0, 0, name);
    EXPECT_EQ(host.text(effGetProgramNameIndexed, 2), "Renamed by the host, far");
    EXPECT_EQ(host.text(effGetProgramNameIndexed, 3), "Loud wide");
    // Program 4 is past the four programs and -1 is negative, so both switches are ignored and the
    // current program stays 2.
    host.dispatch(effSetProgram, 0, 4);
    host.dispatch(effSetProgram, 0, -1);
    EXPECT_EQ(host.dispatch(effGetProgram), 2);
    // Asking for the name of program 4, which is out of range, answers 0.
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, 4, 0, name), 0);
}

TEST_F(LoadedPlugin, ProcessingPassesAudioThroughWithoutAllocating)
{
    // The sample rate is set and the effect is switched on before processing, in the order a host
    // uses.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.dispatch(effMainsChanged, 0, 1);
    std::vector<float> left(256), right(256), outLeft(256), outRight(256);
    // Ramps run from 0 to 255/256 on the left and from 0 down to -255/512 on the right, so swapped
    // or zeroed channels would show in the comparison.
    for (int i = 0; i < 256; i++)
    {
        left[i] = float(i) / 256.f;
        right[i] = -float(i) / 512.f;
    }
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // Counting starts after every buffer exists, so only processReplacing is measured. It must
    // allocate nothing and copy each input to its output unchanged.
    AllocationCounter allocations;
    host.processReplacing(inputs, outputs, 256);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(outLeft, left);
    EXPECT_EQ(outRight, right);
}

TEST(MeterVariant, AsksTheHostForItsTransportEveryBlock)
{
    PluginHost host;
    ASSERT_TRUE(host.load(QN_TESTMETER_PATH)) << host.error();
    std::vector<float> buffer(64);
    // Both channels, in and out, share one buffer, since this test checks only the time requests.
    float* channels[] = {buffer.data(), buffer.data()};
    host.processReplacing(channels, channels, 64);
    host.processReplacing(channels, channels, 64);
    // Two blocks must give two time requests, and the last one must ask with the
    // kVstTransportPlaying filter.
    EXPECT_EQ(host.timeRequests, 2);
    EXPECT_EQ(host.lastTimeFilter, kVstTransportPlaying);
}

TEST_F(LoadedPlugin, AutomationFromThePluginReachesTheHostOnly)
{
    // setParameter from the host is not echoed back as automation.
    host.setParameter(0, 0.3f);
    // Index 7 is past the three parameters. Neither set may send audioMasterAutomate to the host.
    host.setParameter(7, 0.3f);
    EXPECT_TRUE(host.callsWith(audioMasterAutomate).empty());
}

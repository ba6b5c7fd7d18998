// CVSTPlugin through a plug-in object built in this program: routing, texts, lifecycle.
#include "testplugin.h"

#include "aeffeditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// What recordingHost has received since the test began.
struct HostLog
{
    std::vector<std::pair<VstInt32, float>> automated; // index, value
    int displayUpdates = 0;
};
// A global, because the host callback is a plain function with no context; it points at the
// running fixture's log between SetUp and TearDown.
HostLog* hostLog = nullptr;

// Answers the version query with kVstVersion, logs automation calls whose value argument is 0 as
// index and opt, counts display-update requests, and answers 0 to everything else.
VstIntPtr VSTCALLBACK recordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                    void*, float opt)
{
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode == audioMasterAutomate && value == 0)
        hostLog->automated.emplace_back(index, opt);
    if (opcode == audioMasterUpdateDisplay)
        hostLog->displayUpdates++;
    return 0;
}

class PluginTest : public ::testing::Test
{
protected:
    void SetUp() override { hostLog = &log; }
    void TearDown() override { hostLog = nullptr; }

    // 2 inputs, 2 outputs, 4 programs and 3 parameters; meterVariant picks the variant whose
    // suspend and resume leave the reset count unchanged.
    std::unique_ptr<TestPlugin::CMyVSTPlugin> make(bool meterVariant = false)
    {
        return std::make_unique<TestPlugin::CMyVSTPlugin>(recordingHost, 2, 2, 4, 3,
                                                          meterVariant);
    }

    HostLog log;
};

struct CountingEditor : AEffEditor
{
    // Adds one to the caller's counter when it is destroyed, so a test can see that the editor was
    // deleted.
    explicit CountingEditor(int& deleted) : deleted(deleted) {}
    ~CountingEditor() override { deleted++; }
    int& deleted;
};

std::string display(CVSTPlugin& plugin, VstInt32 index)
{
    // Room for 8 characters plus the terminator; "unset" stays if nothing is written.
    char text[9] = "unset";
    plugin.getParameterDisplayWithLabel(index, text);
    return text;
}
} // namespace

TEST_F(PluginTest, ConstructionAppliesProgramZeroAt44100)
{
    auto plugin = make();
    EXPECT_EQ(plugin->getParameter(0), 0.5f); // 0 dB on -24..24
    // Mode 1 on a range of 0 to 3 normalises to 1/3.
    EXPECT_EQ(plugin->getParameter(1), 1.f / 3.f);
    EXPECT_EQ(plugin->gain, 0.f);
    EXPECT_EQ(plugin->mode, 1);
    EXPECT_EQ(plugin->CProcessor::getSampleRate(), 44100.f);
    EXPECT_EQ(plugin->getProgram(), 0);
    // The processor-reset variant clears the processor on resume; the constructor resumes.
    EXPECT_EQ(plugin->resetCount, 1);
    AEffect* effect = plugin->getAeffect();
    // Exactly the replacing flag: no editor has been set yet, so there is no editor flag.
    EXPECT_EQ(effect->flags, effFlagsCanReplacing);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'T', 'P'));
}

TEST_F(PluginTest, IndicesOutOfRangeAreIgnoredBothWays)
{
    auto plugin = make();
    // -1 and 3 lie just outside the parameter indexes 0 to 2.
    for (VstInt32 index : {-1, 3})
    {
        plugin->setParameter(index, 0.9f);
        EXPECT_EQ(plugin->getParameter(index), 0.f);
        EXPECT_EQ(plugin->getParameterValue(index), 0.f);
        EXPECT_EQ(plugin->getParameterDefault(index), 0.f);
        EXPECT_EQ(plugin->getParameterNormalised(index), 0.f);
        plugin->setParameterAutomated(index, 0.9f);
        // "keep" stays only if none of the calls writes into the buffer.
        char text[9] = "keep";
        plugin->getParameterName(index, text);
        plugin->getParameterLabel(index, text);
        plugin->getParameterDisplay(index, text);
        plugin->getParameterDisplayWithLabel(index, text);
        EXPECT_STREQ(text, "keep");
        // 4 is one past the 4 programs, so both cases ask for a program that does not exist.
        EXPECT_FALSE(plugin->getProgramNameIndexed(0, index == 3 ? 4 : index, text));
        EXPECT_STREQ(text, "keep");
    }
    EXPECT_TRUE(log.automated.empty());
}

TEST_F(PluginTest, AutomationStoresAppliesAndTellsTheHostOnce)
{
    auto plugin = make();
    // On -24 to 24, 0.75 gives -24 + 0.75 * 48 = 12 dB once applied.
    plugin->setParameterAutomated(0, 0.75f);
    EXPECT_EQ(plugin->getParameter(0), 0.75f);
    EXPECT_EQ(plugin->gain, 0.f) << "the processor changes only on the audio thread";
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->gain, 12.f);
    ASSERT_EQ(log.automated.size(), 1u);
    EXPECT_EQ(log.automated[0].first, 0);
    EXPECT_EQ(log.automated[0].second, 0.75f);
}

TEST_F(PluginTest, ValuesOutsideZeroToOneAreStoredUnchanged)
{
    auto plugin = make();
    // 1.5 is kept as stored, and getParameterValue maps it without limiting: -24 + 1.5 * 48 = 48.
    plugin->setParameter(0, 1.5f);
    EXPECT_EQ(plugin->getParameter(0), 1.5f);
    EXPECT_EQ(plugin->getParameterValue(0), 48.f);
}

// What editors show beside the processor: the value the processor runs, never one outside
// the parameter's range, whatever the host stored.
TEST_F(PluginTest, LimitedValueIsWhatTheProcessorGets)
{
    auto plugin = make();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float normalised;
        float dB;
    } cases[] = {{0.5f, 0.f}, {0.75f, 12.f}, {1.5f, 24.f}, {-1.f, -24.f},
                 {nan, -24.f}, {inf, 24.f},  {-inf, -24.f}};
    for (const auto& c : cases)
    {
        // limitedValue limits the mapped value to the range: 1.5 gives 24, and NaN and -infinity
        // give -24.
        EXPECT_EQ(plugin->limitedValue(0, c.normalised), c.dB) << c.normalised;
        plugin->setParameter(0, c.normalised);
        plugin->applyPendingChanges();
        EXPECT_EQ(plugin->gain, c.dB) << c.normalised;
    }
    EXPECT_EQ(plugin->limitedValue(3, 0.5f), 0.f) << "no parameter";
    EXPECT_EQ(plugin->limitedValue(-1, 0.5f), 0.f) << "no parameter";
}

TEST_F(PluginTest, DisplayWithLabelCases)
{
    auto plugin = make();
    struct Case
    {
        VstInt32 index;
        float value;
        const char* expected;
    };
    // Parameter 2 spans 0 to 200 percent, so 0.5 shows as 100%.
    const Case cases[] = {
        {0, 0.5f, "0.0dB"},
        {0, 0.f, "-24.0dB"},
        {2, 0.5f, "100%"},
        {2, 1.f, "200%"},
    };
    for (const Case& c : cases)
    {
        plugin->setParameter(c.index, c.value);
        EXPECT_EQ(display(*plugin, c.index), c.expected);
    }
    // A display of 7 characters leaves room for one letter of the label.
    plugin->config->setParameterInfo(0, "Gain", "dB", -1944.f, 24.f, 0.f, "%2.1f");
    plugin->setParameter(0, 0.f);
    EXPECT_EQ(display(*plugin, 0), "-1944.0d");
}

TEST_F(PluginTest, ProgramsSwitchRenameAndReapply)
{
    auto plugin = make();
    // Program 2 holds 0.25 for gain, so -24 + 0.25 * 48 = -12 dB, and mode 0.
    plugin->setProgram(2);
    EXPECT_EQ(plugin->getProgram(), 2);
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->gain, -12.f);
    EXPECT_EQ(plugin->mode, 0);
    // The edit goes into the row of program 2, which is running, so coming back to program 2 gives
    // 24 dB.
    plugin->setParameter(0, 1.f);
    plugin->setProgram(0);
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->gain, 0.f);
    plugin->setProgram(2);
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->gain, 24.f) << "the edited row is kept";

    char name[32];
    // Cut to 24 characters, like every program name.
    plugin->setProgramName(const_cast<char*>("Thirty characters long name!!"));
    plugin->getProgramName(name);
    EXPECT_STREQ(name, "Thirty characters long n");
    EXPECT_TRUE(plugin->getProgramNameIndexed(0, 3, name));
    EXPECT_STREQ(name, "Loud wide");

    // An index out of range leaves program 2 running.
    for (VstInt32 program : {-1, 4})
    {
        plugin->setProgram(program);
        EXPECT_EQ(plugin->getProgram(), 2);
    }
}

// A host's controls show what it heard last: after a program change that the host chose, it
// hears of each parameter whose value differs from the program before, with the new value.
TEST_F(PluginTest, AProgramChangeTellsTheHostOfEachValueItChanged)
{
    using Heard = std::vector<std::pair<VstInt32, float>>;
    auto plugin = make();
    EXPECT_TRUE(log.automated.empty()) << "no host holds the plug-in while it is made";
    // Program 3 holds 0.625 for gain (6 dB), mode 3 at 1, and parameter 2 at 1, so all three
    // differ from program 2. Going to the program that already runs, or to one that does not
    // exist, changes nothing the host should hear.
    const struct
    {
        VstInt32 program;
        Heard heard;
    } cases[] = {
        {1, {}}, // "Unity" holds the defaults that program 0 holds
        {2, {{0, 0.25f}, {1, 0.f}, {2, 0.25f}}},
        {3, {{0, 0.625f}, {1, 1.f}, {2, 1.f}}},
        {3, {}},  // the program that runs
        {-1, {}}, // no program
        {4, {}},
    };
    for (const auto& c : cases)
    {
        log.automated.clear();
        // Through the dispatcher, as a host chooses a program.
        plugin->dispatcher(effSetProgram, 0, c.program, nullptr, 0.f);
        EXPECT_EQ(log.automated, c.heard) << c.program;
    }
    // A program the host changed: the host hears of what differs from the program it leaves.
    plugin->setParameter(0, 0.25f);
    // Program 3's gain was set to 0.25, the value program 2 holds, so only parameters 1 and 2 are
    // reported.
    log.automated.clear();
    plugin->setProgram(2);
    EXPECT_EQ(log.automated, (Heard{{1, 0.f}, {2, 0.25f}}));
    // Telling the host of the values asks for no display update.
    EXPECT_EQ(log.displayUpdates, 0) << "a request that moves no control of Ardour's";
}

TEST_F(PluginTest, VersionTexts)
{
    auto plugin = make();
    char text[41];
    ASSERT_TRUE(plugin->getNameAndVersion(text));
    // The vendor version 2870 gives the digits 2870 / 1000 = 2, 287 % 10 = 8 and 28... more
    // precisely 2870 / 10 % 10 = 7, followed by a trailing space.
    EXPECT_STREQ(text, "QN_TestPass v2.8.7 ");
    ASSERT_TRUE(plugin->getVersionText(text));
    EXPECT_STREQ(text, "v2.8.7 ");
    EXPECT_FALSE(plugin->getVersionText(nullptr));
    // A null buffer gives false.
    EXPECT_FALSE(plugin->getNameAndVersion(nullptr));

    struct Case
    {
        int32_t version;
        const char* expected;
    };
    // 12345 gives 12345 / 1000 = 12, then 123 % 10 = 3 and 1234 % 10 = 4.
    for (Case c : {Case{1000, "v1.0.0 "}, Case{12345, "v12.3.4 "}, Case{2870, "v2.8.7 "}})
    {
        plugin->config->vendorVersion = c.version;
        plugin->getVersionText(text);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST_F(PluginTest, SampleRateIsClampedAndAppliedOnce)
{
    auto plugin = make();
    // Counted from after construction, so only updates caused by this test are seen; the same rate
    // set twice makes one update.
    const int updates = plugin->updateCount;
    plugin->setSampleRate(48000.f);
    plugin->setSampleRate(48000.f);
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->updateCount, updates + 1);
    plugin->setSampleRate(8000.f);
    plugin->applyPendingChanges();
    // 8000 is raised to the lowest rate allowed, 22050, and 200000 is lowered to 192000.
    EXPECT_EQ(plugin->CProcessor::getSampleRate(), 22050.f);
    plugin->setSampleRate(200000.f);
    plugin->applyPendingChanges();
    EXPECT_EQ(plugin->CProcessor::getSampleRate(), 192000.f);
    EXPECT_EQ(plugin->AudioEffect::getSampleRate(), 44100.f) << "the SDK's rate is not touched";
}

TEST_F(PluginTest, ResumeVariants)
{
    auto reset = make(false);
    auto meter = make(true);
    const int resets = reset->resetCount;
    const int meterResets = meter->resetCount;
    for (auto* plugin : {reset.get(), meter.get()})
    {
        plugin->suspend();
        plugin->resume();
        plugin->applyPendingChanges();
    }
    // In the reset variant, the suspend and resume pair adds two resets; the meter variant adds
    // none.
    EXPECT_EQ(reset->resetCount, resets + 2);
    EXPECT_EQ(meter->resetCount, meterResets);
}

TEST_F(PluginTest, CloseRunsTheWholeDestructorChain)
{
    int editorsDeleted = 0;
    // Made with new and not freed here: effClose ends its life and deletes its editor.
    auto* plugin = new TestPlugin::CMyVSTPlugin(recordingHost, 2, 2, 4, 3, false);
    plugin->setEditor(new CountingEditor(editorsDeleted));
    AEffect* effect = plugin->getAeffect();
    EXPECT_TRUE(effect->flags & effFlagsHasEditor);
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f), 1);
    EXPECT_EQ(editorsDeleted, 1);
    // The configuration record and the processor go too; the leak checker sees the rest.
}

TEST_F(PluginTest, ANaNFromTheHostIsStoredButReachesTheProcessorAsTheMinimum)
{
    auto plugin = make();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    plugin->setParameter(0, nan);
    plugin->applyPendingChanges();
    EXPECT_TRUE(std::isnan(plugin->getParameter(0)));
    // The NaN is stored as it is, but the value, the processor and the display all get the low
    // end, -24 dB.
    EXPECT_EQ(plugin->getParameterValue(0), -24.f);
    EXPECT_EQ(plugin->gain, -24.f);
    EXPECT_EQ(display(*plugin, 0), "-24.0dB");
}

// More changes between two blocks than the audio thread applies one by one (a flood from a
// host thread): the block ends with what the host stored last, the newest rate, and a reset
// when one was asked for, without applying each change.
TEST_F(PluginTest, AFloodOfChangesEndsWithWhatTheHostStoredLast)
{
    auto plugin = make();
    const int resets = plugin->resetCount;
    plugin->setSampleRate(48000.f);
    // 5000 alternating changes; the last, at i = 4999, stores 0.25 before the later 0.75.
    for (int i = 0; i < 5000; i++)
        plugin->setParameter(0, i % 2 ? 0.25f : 1.f);
    plugin->suspend();
    plugin->setSampleRate(96000.f);
    plugin->setParameter(1, 1.f);
    plugin->setParameter(0, 0.75f);
    plugin->applyPendingChanges();
    // 0.75 gives 12 dB and parameter 1 at 1 gives mode 3; the suspend asked for the reset.
    EXPECT_EQ(plugin->gain, 12.f);
    EXPECT_EQ(plugin->mode, 3);
    EXPECT_EQ(plugin->CProcessor::getSampleRate(), 96000.f);
    EXPECT_GT(plugin->resetCount, resets);
    EXPECT_EQ(plugin->getParameter(0), 0.75f);

    plugin->setParameter(0, 0.5f);
    plugin->applyPendingChanges();
    // A single change after the flood applies on its own: 0.5 gives 0 dB.
    EXPECT_EQ(plugin->gain, 0.f) << "the next block applies changes one by one again";
}

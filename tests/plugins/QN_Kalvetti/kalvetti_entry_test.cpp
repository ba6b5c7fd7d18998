// QN_Kalvetti loaded as a host loads it: identity, parameter table, displays and compression.
#include "alloccounter.h"
#include "pluginhost.h"
#include "sinefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class KalvettiLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_KALVETTI_PATH)) << host.error(); }
    PluginHost host;
};

enum Index
{
    kAmount,
    kOutGain,
    kMode
};

// Stereo, in place, in blocks of 512, with the same signal on both channels; the left output.
// Processing must not allocate.
std::vector<float> process(PluginHost& host, const std::vector<float>& x)
{
    std::vector<float> left = x, right = x;
    AllocationCounter allocations;
    for (size_t start = 0; start < x.size(); start += 512)
    {
        float* channels[] = {left.data() + start, right.data() + start};
        VstInt32 frames = VstInt32(std::min<size_t>(512, x.size() - start));
        host.processReplacing(channels, channels, frames);
    }
    EXPECT_EQ(allocations.count(), 0);
    return left;
}
} // namespace

TEST_F(KalvettiLibrary, Identity)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, vstFourCC('Q', 'N', 'K', 'V'));
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, 3);
    EXPECT_EQ(effect->numPrograms, 32);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->flags, effFlagsCanReplacing) << "no editor yet, and a tail";
    EXPECT_EQ(host.text(effGetEffectName), "QN_Kalvetti");
    EXPECT_EQ(host.text(effGetProductString), "QN_Kalvetti");
    EXPECT_EQ(host.dispatch(effGetTailSize), 0);
}

TEST_F(KalvettiLibrary, ParameterTableAndDefaults)
{
    struct Row
    {
        const char* name;
        const char* label;
        float normalised;
        const char* display;
    };
    const Row rows[] = {{"Amount", "dB", 0.25f, "10.0"},
                        {"Outgain", "dB", 0.5f, "0.0"},
                        {"Mode", "", 2.f / 3.f, " 2"}};
    for (VstInt32 i = 0; i < 3; i++)
    {
        const Row& r = rows[i];
        EXPECT_EQ(host.text(effGetParamName, i), r.name);
        EXPECT_EQ(host.text(effGetParamLabel, i), r.label) << r.name;
        EXPECT_FLOAT_EQ(host.getParameter(i), r.normalised) << r.name;
        EXPECT_EQ(host.text(effGetParamDisplay, i), r.display) << r.name;
    }
}

TEST_F(KalvettiLibrary, DisplaysAcrossTheRanges)
{
    struct Case
    {
        VstInt32 index;
        float value;
        const char* display;
    };
    const Case cases[] = {{kAmount, 0.f, "0.0"},   {kAmount, 1.f, "40.0"},
                          {kOutGain, 0.f, "-20.0"}, {kOutGain, 1.f, "20.0"},
                          {kMode, 0.f, " 0"},       {kMode, 1.f, " 3"}};
    for (const Case& c : cases)
    {
        host.setParameter(c.index, c.value);
        EXPECT_EQ(host.text(effGetParamDisplay, c.index), c.display) << c.index << " " << c.value;
    }
    host.setParameter(3, 0.3f);
    EXPECT_EQ(host.getParameter(3), 0.f) << "beyond the table nothing is stored";
}

// With the defaults (amount 10 dB, "Smooth rider") a loud tone is pulled down by up to 10 dB
// and made up by 10 dB, a quiet one only made up; amount 0 leaves only the output gain. The
// host's suspend and resume clear the detector between the tones.
TEST_F(KalvettiLibrary, CompressesWithoutAllocating)
{
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.dispatch(effMainsChanged, 0, 1);
    const double f = 5000.0 / 48000.0;
    struct Case
    {
        float amount;
        double inputDb;
        double lowestDb, highestDb;
    };
    const Case cases[] = {
        {0.25f, 0.0, -0.5, 0.5}, {0.25f, -50.0, 9.9, 10.1}, {0.f, -20.0, -6.01, -5.99}};
    for (const Case& c : cases)
    {
        host.setParameter(kAmount, c.amount);
        host.setParameter(kOutGain, c.amount == 0.f ? 0.35f : 0.5f);
        host.dispatch(effMainsChanged, 0, 0);
        host.dispatch(effMainsChanged, 0, 1);
        std::vector<float> y = process(host, makeSine(f, std::pow(10.0, c.inputDb / 20.0), 48000));
        double gainDb = amplitudeToDb(sineAmplitude(y, f, 24000)) - c.inputDb;
        EXPECT_GE(gainDb, c.lowestDb) << c.inputDb;
        EXPECT_LE(gainDb, c.highestDb) << c.inputDb;
    }
}

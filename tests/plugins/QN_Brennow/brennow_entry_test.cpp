// QN_Brennow loaded as a host loads it: identity, parameter table, displays and processing.
#include "entrychecks.h"
#include "sinefit.h"

#include <cmath>
#include <vector>

namespace
{
// Each test gets its own freshly loaded library; a failed load stops the test and reports the
// host's error text.
class BrennowLibrary : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.load(QN_BRENNOW_PATH)) << host.error(); }
    PluginHost host;
};

// The enumerators follow the host's parameter order, so each value is the index passed to
// setParameter and expectDisplays.
enum Index
{
    kDCFreq,
    kHumFreq,
    kHumGain,
    kHarmonics,
    kOddOnly,
    kFilterQ
};
} // namespace

TEST_F(BrennowLibrary, Identity)
{
    expectStereoIdentity(host, {vstFourCC('Q', 'N', 'B', 'W'), "QN_Brennow", 6, 32,
                                effFlagsCanReplacing | effFlagsHasEditor});
}

TEST_F(BrennowLibrary, ParameterTableAndDefaults)
{
    // Defaults are normalised values mapped linearly onto each range: DC 10 + 10/490 × 490 = 20
    // Hz, and hum 45 + 0.25 × 20 = 50 Hz.
    expectParameterRows(host, {{"DC freq", "Hz", 10.f / 490.f, "20.0"},
                               {"Hum freq", "Hz", 0.25f, "50.0"},
                               {"Hum gain", "dB", 1.f, "+0.0"},
                               {"NrHarmcs", "", 3.f / 40.f, "3"},
                               {"Odd only", "", 1.f, "1"},
                               {"Filter Q", "", 80.f / 980.f, "100.0"}});
    EXPECT_EQ(host.text(effGetProgramName), "Program 00");
}

TEST_F(BrennowLibrary, DisplaysAcrossTheRanges)
{
    // Hum gain runs linearly from -40 dB at 0 to 0 dB at 1, so 0.5 shows -20.
    expectDisplays(host, {{kDCFreq, 0.f, "10.0"},
                          {kDCFreq, 1.f, "500.0"},
                          {kHumFreq, 1.f, "65.0"},
                          {kHumGain, 0.f, "-40.0"},
                          {kHumGain, 0.5f, "-20.0"},
                          {kHarmonics, 0.5f, "20"},
                          {kOddOnly, 0.f, "0"},
                          {kFilterQ, 1.f, "1000.0"}});
    // Index 6 is one past the last parameter.
    host.setParameter(6, 0.3f);
    EXPECT_EQ(host.getParameter(6), 0.f) << "beyond the table nothing is stored";
}

TEST_F(BrennowLibrary, RemovesTheThirdHarmonicAndDcWithoutAllocating)
{
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.f);
    host.dispatch(effMainsChanged, 0, 1);
    // A normalised gain of 0 sets the notches to -40 dB, which the -39.5 dB check below relies on.
    host.setParameter(kHumGain, 0.f);
    // 150 Hz is the third harmonic of the default 50 Hz hum, notched by the default odd-only
    // setting with three harmonics.
    const double hum = 150.0 / 48000.0, tone = 1000.0 / 48000.0;
    std::vector<float> x = makeSine(hum, 0.3, 48000), music = makeSine(tone, 0.3, 48000);
    for (size_t i = 0; i < x.size(); i++)
        x[i] += music[i] + 0.2f;
    std::vector<float> y = processStereo(host, x);

    // The fits start at sample 24000, half a second in, once the notches and the high-pass have
    // settled.
    EXPECT_LT(amplitudeToDb(sineAmplitude(y, hum, 24000) / 0.3), -39.5);
    EXPECT_NEAR(amplitudeToDb(sineAmplitude(y, tone, 24000) / 0.3), 0.0, 0.05);
    double mean = 0;
    for (size_t i = 24000; i < y.size(); i++)
        mean += y[i];
    EXPECT_LT(std::fabs(mean / 24000), 1e-4);
}

TEST_F(BrennowLibrary, SuspendAndResumeClearTheFilters)
{
    host.setParameter(kHumGain, 0.25f);
    // The 0.5 offset on the second signal makes any filter state left over from the first one show
    // in the output.
    std::vector<float> first = makeSine(0.01, 0.4, 3000), second = makeSine(0.003, 0.4, 3000);
    for (float& v : second)
        v += 0.5f;
    processStereo(host, first);
    host.dispatch(effMainsChanged, 0, 0);
    std::vector<float> afterSuspend = processStereo(host, second);

    // A newly loaded instance has never run, so its output is what cleared filters produce.
    PluginHost fresh;
    ASSERT_TRUE(fresh.load(QN_BRENNOW_PATH));
    fresh.setParameter(kHumGain, 0.25f);
    EXPECT_EQ(processStereo(fresh, second), afterSuspend);

    processStereo(host, first);
    host.dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(processStereo(host, second), afterSuspend);
}

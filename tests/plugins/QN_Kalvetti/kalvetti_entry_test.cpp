// QN_Kalvetti loaded as a host loads it: identity, parameter table, displays and compression.
#include "entrychecks.h"
#include "sinefit.h"

#include <cmath>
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

} // namespace

TEST_F(KalvettiLibrary, Identity)
{
    expectStereoIdentity(host, {vstFourCC('Q', 'N', 'K', 'V'), "QN_Kalvetti", 3, 32,
                                effFlagsCanReplacing | effFlagsHasEditor});
}

TEST_F(KalvettiLibrary, ParameterTableAndDefaults)
{
    expectParameterRows(host, {{"Amount", "dB", 0.25f, "10.0"},
                               {"Outgain", "dB", 0.5f, "0.0"},
                               {"Mode", "", 2.f / 3.f, " 2"}});
}

TEST_F(KalvettiLibrary, DisplaysAcrossTheRanges)
{
    expectDisplays(host, {{kAmount, 0.f, "0.0"},
                          {kAmount, 1.f, "40.0"},
                          {kOutGain, 0.f, "-20.0"},
                          {kOutGain, 1.f, "20.0"},
                          {kMode, 0.f, " 0"},
                          {kMode, 1.f, " 3"}});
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
        std::vector<float> y = processStereo(host, makeSine(f, std::pow(10.0, c.inputDb / 20.0), 48000));
        double gainDb = amplitudeToDb(sineAmplitude(y, f, 24000)) - c.inputDb;
        EXPECT_GE(gainDb, c.lowestDb) << c.inputDb;
        EXPECT_LE(gainDb, c.highestDb) << c.inputDb;
    }
}

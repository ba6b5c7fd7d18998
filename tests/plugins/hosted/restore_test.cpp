// A session restored by a host: the values of an instance that was played with, given to a
// fresh instance in index order before the host sets the rate, sound the same.
#include "hostedplugin.h"

namespace
{
constexpr float kRate = 48000.f;

// A fresh instance (loaded at another rate) restored as a host restores one: the values in
// index order, then the session's rate and resume.
void restore(HostedPlugin& fresh, const std::vector<float>& values)
{
    fresh.host.dispatch(effMainsChanged, 0, 0);
    for (size_t i = 0; i < values.size(); i++)
        fresh.host.setParameter(VstInt32(i), values[i]);
    fresh.host.dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
    fresh.host.dispatch(effMainsChanged, 0, 1);
}

std::vector<float> storedValues(HostedPlugin& plugin)
{
    std::vector<float> values;
    for (int i = 0; i < plugin.numParams(); i++)
        values.push_back(plugin.host.getParameter(i));
    return values;
}

// Where two instances of the placement may differ however alike their settings: it adds
// +-1e-8 of noise to every sample, which the two have drawn differently often, and that
// noise decorrelates the rounding of its single-precision low shelves, about -90 dB at +-60
// degrees. Everything else is bit for bit the same.
constexpr double kNoiseFloor = 1e-4;

// The largest difference between the two outputs, relative to the larger peak.
double largestDifference(const HostedPlugin& a, const HostedPlugin& b)
{
    double difference = 0.0;
    for (size_t c = 0; c < a.output.size(); c++)
        for (size_t i = 0; i < a.output[c].size(); i++)
            difference = std::max(difference, std::fabs(double(a.output[c][i]) - b.output[c][i]));
    return difference / std::max(1.0, double(std::max(peakOf(a.output), peakOf(b.output))));
}

// Played with: random values and programs between blocks, at 44100 Hz, then 96000, then the
// session's rate, some changes before the last rate change and some after it.
void playWith(HostedPlugin& mixed, std::mt19937& random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> parameter(0, mixed.numParams() - 1);
    for (int block = 0; block < 40; block++)
    {
        if (block == 10 || block == 25)
            mixed.host.dispatch(effSetSampleRate, 0, 0, nullptr, block == 10 ? 96000.f : kRate);
        const int roll = percent(random);
        if (roll < 5)
            mixed.host.dispatch(effSetProgram, 0,
                                std::uniform_int_distribution<int>(0, 7)(random));
        else if (roll < 80)
            mixed.host.setParameter(parameter(random), randomValue(random));
        mixed.process(testTone, 256);
    }
}

double rmsDbfs(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    return 10.0 * std::log10(sum / double(samples.size()));
}

class Restore : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

TEST_P(Restore, AFreshInstanceGivenTheValuesInIndexOrderSoundsTheSame)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 12; trial++)
    {
        HostedPlugin mixed(GetParam().path, 44100.f);
        ASSERT_TRUE(mixed.loaded());
        playWith(mixed, random);
        HostedPlugin restored(GetParam().path, 44100.f);
        restore(restored, storedValues(mixed));
        // Playback stops and starts again: the played-with instance forgets its history.
        mixed.host.dispatch(effMainsChanged, 0, 0);
        mixed.host.dispatch(effMainsChanged, 0, 1);
        mixed.output.clear();
        mixed.position = restored.position;
        for (int block = 0; block < 40; block++)
        {
            mixed.process(testTone, 600);
            restored.process(testTone, 600);
        }
        EXPECT_LE(largestDifference(mixed, restored), kNoiseFloor) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Restore, ::testing::ValuesIn(deliverables()),
                         deliverableName);

// Mixed with "Mode" on "Pump and breath" before "Amount" went to 0.75; restored with the
// amount first, as every host does.
TEST(RestoreCompressor, PumpAndBreathSetBeforeTheAmountSoundsTheSameRestored)
{
    const Deliverable& compressor = deliverables()[3];
    ASSERT_STREQ(compressor.name, "QN_Kalvetti");
    HostedPlugin mixed(compressor.path, kRate);
    mixed.host.setParameter(2, 1.f); // "Pump and breath"
    mixed.host.setParameter(0, 0.75f);
    HostedPlugin restored(compressor.path, 44100.f);
    restore(restored, storedValues(mixed));
    const Source sine = [](int, int64_t frame) {
        return float(0.5 * std::sin(2 * 3.14159265358979323846 * 200.0 * double(frame) / kRate));
    };
    for (int block = 0; block < 100; block++)
    {
        mixed.process(sine, 480);
        restored.process(sine, 480);
    }
    const double mixedDbfs = rmsDbfs(mixed.output[0]);
    const double restoredDbfs = rmsDbfs(restored.output[0]);
    RecordProperty("mixed_rms_dbfs", std::to_string(mixedDbfs));
    RecordProperty("restored_rms_dbfs", std::to_string(restoredDbfs));
    EXPECT_NEAR(restoredDbfs, mixedDbfs, 0.01);
    EXPECT_EQ(largestDifference(mixed, restored), 0.0);
}

// Bursts of huge, infinite and NaN samples (a host's gain fault, a broken file): every plug-in
// puts out finite samples again from the first sample after the burst, without a reset, and
// the meters keep finite readings.
#include "hostedplugin.h"

#include "compressor.h"
#include "orvalis.h"
#include "processorplugin.h"

#include <cfloat>

namespace
{
struct Burst
{
    int32_t length;
    float value;
    enum Shape
    {
        kConstant,
        kSquare,
        kSine
    } shape;
};

std::ostream& operator<<(std::ostream& out, const Burst& burst)
{
    static const char* kShapes[] = {"constant", "square", "sine"};
    return out << burst.length << " samples of " << burst.value << ", "
               << kShapes[burst.shape];
}

std::vector<Burst> bursts()
{
    std::vector<Burst> table;
    for (int32_t length : {1, 512})
        for (float value : {1e30f, FLT_MAX, INFINITY, -INFINITY, NAN})
            for (Burst::Shape shape : {Burst::kConstant, Burst::kSquare, Burst::kSine})
                table.push_back({length, value, shape});
    return table;
}

float burstSample(const Burst& burst, int64_t offset)
{
    switch (burst.shape)
    {
    case Burst::kSquare:
        return offset % 2 ? -burst.value : burst.value;
    case Burst::kSine:
        return burst.value * float(std::sin(0.3 * double(offset + 1)));
    default:
        return burst.value;
    }
}

// Settings where each plug-in does the most: the deepest and most notches, the most
// compression, a difference microphone, sources out at the sides and widened.
void setHardWorking(const std::string& name, PluginHost& host)
{
    const std::vector<std::pair<VstInt32, float>> settings =
        name == "QN_Brennow"    ? std::vector<std::pair<VstInt32, float>>{{2, 0.f}, {3, 1.f},
                                                                       {4, 0.f}, {5, 1.f}}
        : name == "QN_Kalvetti" ? std::vector<std::pair<VstInt32, float>>{{0, 1.f}, {1, 1.f}}
        : name == "QN_Dunmara"  ? std::vector<std::pair<VstInt32, float>>{{0, 0.f}, {1, 0.5f}}
        : name == "QN_Ferravel" ? std::vector<std::pair<VstInt32, float>>{{0, 0.f}, {3, 1.f},
                                                                        {4, 1.f}, {7, 1.f}}
                                : std::vector<std::pair<VstInt32, float>>{};
    for (const auto& setting : settings)
        host.setParameter(setting.first, setting.second);
}

// The processor base of the library's plug-in object: the record's object is the plug-in's
// AudioEffect, and every plug-in with a processor derives from CProcessorPlugin.
template <typename Processor> Processor& processorOf(AEffect* effect)
{
    return *static_cast<CProcessorPlugin<Processor>*>(static_cast<AudioEffect*>(effect->object));
}

// What the editors read of the meters, through the library's own code.
std::vector<float> meterReadings(const std::string& name, AEffect* effect)
{
    if (name == "QN_Kalvetti")
    {
        CCompressor& compressor = processorOf<CCompressor>(effect);
        return {compressor.getInputLevel(), compressor.getGain()};
    }
    if (name != "QN_Orvalis" && name != "QN_Tessaly")
        return {};
    COrvalis* engine = &processorOf<COrvalis>(effect);
    std::vector<float> readings = {
        engine->getMomentary(),    engine->getShortTerm(),    engine->getIntegrated(),
        engine->getLoudnessRange(), engine->getRangeLow(),    engine->getRangeHigh(),
        engine->getMaxMomentary(), engine->getMaxShortTerm(), engine->getMaxTruePeak()};
    for (int c = 0; c < effect->numInputs; c++)
    {
        readings.push_back(engine->getTruePeakHold(c));
        readings.push_back(engine->getTruePeakLevel(c));
    }
    return readings;
}

class Bursts : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

TEST_P(Bursts, OutputIsFiniteFromTheFirstSampleAfterTheBurst)
{
    const std::string name = GetParam().name;
    constexpr int64_t kStart = 4800 + 37; // inside a block
    for (const Burst& burst : bursts())
    {
        HostedPlugin plugin(GetParam().path);
        ASSERT_TRUE(plugin.loaded());
        setHardWorking(name, plugin.host);
        const Source source = [&burst](int channel, int64_t frame) {
            const int64_t offset = frame - kStart;
            return offset >= 0 && offset < burst.length ? burstSample(burst, offset)
                                                        : testTone(channel, frame);
        };
        const int64_t end = kStart + burst.length;
        while (plugin.position < end + 24000)
            plugin.process(source, 256);
        EXPECT_EQ(firstNonFinite(plugin.output, end), -1) << name << ", " << burst;
        for (float reading : meterReadings(name, plugin.host.effect()))
            ASSERT_TRUE(std::isfinite(reading)) << name << ", " << burst;
    }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, Bursts, ::testing::ValuesIn(deliverables()),
                         deliverableName);

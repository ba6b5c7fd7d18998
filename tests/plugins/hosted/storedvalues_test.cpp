// Values outside 0..1 that a host stores: kept as stored, but the sound and the host's display
// are those of the value limited to 0..1 (NaN as 0) while they are set, and the sound exactly
// what it was once a normal value returns.
#include "hostedplugin.h"

#include <cfloat>

namespace
{
struct Stored
{
    float value;
    float limited;
};

const Stored kStoredValues[] = {
    {INFINITY, 1.f}, {-INFINITY, 0.f}, {NAN, 0.f}, {-1e30f, 0.f},
    {1e30f, 1.f},    {FLT_MAX, 1.f},   {-1.f, 0.f}, {2.f, 1.f},
    {1.5f, 1.f},     {-0.5f, 0.f},
};

bool storedAsGiven(float stored, float given)
{
    return std::memcmp(&stored, &given, sizeof(float)) == 0;
}

class StoredValues : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

// One instance is given the host's values, the other their limits at the same moments; both
// then go back to the normal value. The two stay bit for bit alike all along.
TEST_P(StoredValues, SoundAsTheirLimitWhileSetAndAsBeforeOnceANormalValueReturns)
{
    TwinPlugins twins(GetParam().path);
    ASSERT_TRUE(twins.loaded());
    HostedPlugin& hostile = twins.first;
    HostedPlugin& limited = twins.second;
    for (VstInt32 index = 0; index < hostile.numParams(); index++)
        for (const Stored& stored : kStoredValues)
        {
            const float normal = hostile.host.getParameter(index);
            hostile.host.setParameter(index, stored.value);
            limited.host.setParameter(index, stored.limited);
            EXPECT_TRUE(storedAsGiven(hostile.host.getParameter(index), stored.value) ||
                        hostile.host.getParameter(index) == 0.f)
                << "parameter " << index << " stores " << stored.value
                << " (a momentary one falls back to 0)";
            // Hosts show the value: its text must not break anything.
            hostile.host.text(effGetParamDisplay, index);
            const int64_t set = hostile.position;
            for (int block = 0; block < 4; block++)
            {
                hostile.process(testTone, 300);
                limited.process(testTone, 300);
            }
            EXPECT_EQ(firstNonFinite(hostile.output, set), -1)
                << "parameter " << index << " at " << stored.value;
            hostile.host.setParameter(index, normal);
            limited.host.setParameter(index, normal);
            for (int block = 0; block < 4; block++)
            {
                hostile.process(testTone, 300);
                limited.process(testTone, 300);
            }
            ASSERT_TRUE(sameBits(hostile.output, limited.output))
                << "parameter " << index << " at " << stored.value;
        }
}

// A host shows the value that runs, not one beyond the parameter's range.
TEST_P(StoredValues, ShowAsTheirLimit)
{
    HostedPlugin plugin(GetParam().path);
    ASSERT_TRUE(plugin.loaded());
    for (VstInt32 index = 0; index < plugin.numParams(); index++)
        for (const Stored& stored : kStoredValues)
        {
            plugin.host.setParameter(index, stored.limited);
            const std::string limit = plugin.host.text(effGetParamDisplay, index);
            plugin.host.setParameter(index, stored.value);
            EXPECT_EQ(plugin.host.text(effGetParamDisplay, index), limit)
                << "parameter " << index << " at " << stored.value;
        }
}

// Hosts take what they hear as a normalised value: a program change away and back tells the
// host of each changed value as the value in effect, never the odd one stored.
TEST_P(StoredValues, ReachTheHostAsTheirLimit)
{
    HostedPlugin plugin(GetParam().path);
    ASSERT_TRUE(plugin.loaded());
    for (VstInt32 index = 0; index < plugin.numParams(); index++)
        for (const Stored& stored : kStoredValues)
        {
            plugin.host.setParameter(index, stored.value);
            plugin.host.calls.clear();
            plugin.host.dispatch(effSetProgram, 0, 1);
            const size_t away = plugin.host.calls.size();
            plugin.host.dispatch(effSetProgram, 0, 0);
            // A momentary parameter ("Reset") has fallen back meanwhile.
            const float held = plugin.host.getParameter(index);
            const float inEffect = held > 0.f ? (held < 1.f ? held : 1.f) : 0.f;
            for (size_t i = 0; i < plugin.host.calls.size(); i++)
            {
                const PluginHost::HostCall& call = plugin.host.calls[i];
                if (call.opcode != audioMasterAutomate)
                    continue;
                EXPECT_TRUE(call.opt >= 0.f && call.opt <= 1.f)
                    << "parameter " << call.index << " reported as " << call.opt << " after "
                    << index << " stored " << stored.value;
                if (i >= away && call.index == index)
                {
                    EXPECT_EQ(call.opt, inEffect)
                        << "parameter " << index << " stored " << stored.value;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, StoredValues, ::testing::ValuesIn(deliverables()),
                         deliverableName);

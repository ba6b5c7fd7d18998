// A host that makes its changes between blocks on its audio thread hears, bit for bit, what
// the processor's setters running at the moment of each call give.
#include "hostedplugin.h"

namespace
{
// One host call between two blocks.
struct HostCall
{
    enum Kind
    {
        kParameter,
        kProgram,
        kSampleRate,
        kSuspendAndResume
    } kind;
    int32_t index;
    float value;
};

void make(HostedPlugin& plugin, const HostCall& call)
{
    switch (call.kind)
    {
    case HostCall::kParameter:
        plugin.host.setParameter(call.index, call.value);
        break;
    case HostCall::kProgram:
        plugin.host.dispatch(effSetProgram, 0, call.index);
        break;
    case HostCall::kSampleRate:
        plugin.host.dispatch(effSetSampleRate, 0, 0, nullptr, call.value);
        break;
    case HostCall::kSuspendAndResume:
        plugin.host.dispatch(effMainsChanged, 0, 0);
        plugin.host.dispatch(effMainsChanged, 0, 1);
        break;
    }
}

// Up to eight calls: mostly parameters, often the same one again, often back to the value it
// had (a change and its undoing between two blocks), now and then a program, a rate, a pause.
std::vector<HostCall> randomCalls(std::mt19937& random, int numParams, int numPrograms,
                                  std::vector<float>& last)
{
    std::vector<HostCall> calls;
    const int count = std::uniform_int_distribution<int>(0, 8)(random);
    std::uniform_int_distribution<int> percent(0, 99);
    int index = std::uniform_int_distribution<int>(0, numParams - 1)(random);
    for (int i = 0; i < count; i++)
    {
        const int roll = percent(random);
        if (roll < 3)
            calls.push_back({HostCall::kProgram,
                             std::uniform_int_distribution<int>(0, numPrograms - 1)(random), 0.f});
        else if (roll < 5)
            calls.push_back({HostCall::kSampleRate, 0, roll == 3 ? 44100.f : 48000.f});
        else if (roll < 7)
            calls.push_back({HostCall::kSuspendAndResume, 0, 0.f});
        else
        {
            if (roll < 50)
                index = std::uniform_int_distribution<int>(0, numParams - 1)(random);
            const float value = roll % 3 == 0 ? last[index] : randomValue(random);
            calls.push_back({HostCall::kParameter, index, value});
            last[index] = value;
        }
    }
    return calls;
}

class BetweenBlocks : public ::testing::TestWithParam<Deliverable>
{
};
} // namespace

TEST_P(BetweenBlocks, ChangesSoundAsIfTheSettersRanAtOnce)
{
    TwinPlugins twins(GetParam().path);
    ASSERT_TRUE(twins.loaded());
    HostedPlugin& queued = twins.first;
    HostedPlugin& atOnce = twins.second;
    std::mt19937 random(20);
    std::vector<float> last(queued.numParams(), 0.5f);
    std::uniform_int_distribution<int32_t> blockSize(1, 600);
    for (int block = 0; block < 300; block++)
    {
        for (const HostCall& call :
             randomCalls(random, queued.numParams(), queued.numPrograms(), last))
        {
            make(queued, call);
            make(atOnce, call);
            atOnce.applyNow();
        }
        const int32_t frames = blockSize(random);
        queued.process(testTone, frames);
        atOnce.process(testTone, frames);
    }
    EXPECT_TRUE(sameBits(queued.output, atOnce.output));
    EXPECT_EQ(firstNonFinite(queued.output), -1);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, BetweenBlocks, ::testing::ValuesIn(deliverables()),
                         deliverableName);

// The XY plug-in class: parameter routing, link mirroring and the order the editor hears.
#include "myvstplugin.h"

#include "alloccounter.h"
#include "answeringhost.h"
#include "hostedits.h"
#include "stubhost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <iterator>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
std::vector<std::pair<VstInt32, float>>* automated = nullptr;

VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt)
{
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode == audioMasterAutomate && automated)
        automated->emplace_back(index, opt);
    return 0;
}

// Records what the editor would be told, in order.
class EditorProbe : public Dunmara::CMyVSTPlugin
{
public:
    EditorProbe() : CMyVSTPlugin(host, 2, 2, Dunmara::kNumPrograms, Dunmara::kNumParams) {}
    std::vector<std::pair<VstInt32, float>> told;

protected:
    void tellEditor(VstInt32 index, float value) override { told.emplace_back(index, value); }
};

class DunmaraPlugin : public ::testing::Test
{
protected:
    void SetUp() override { automated = &hostLog; }
    void TearDown() override { automated = nullptr; }

    // One frame of (1, 0) and one of (0, 1): the outputs show each input's weight.
    std::pair<std::vector<float>, std::vector<float>> weights()
    {
        float in0[] = {1.f, 0.f}, in1[] = {0.f, 1.f}, out0[2], out1[2];
        float* inputs[] = {in0, in1};
        float* outputs[] = {out0, out1};
        plugin.processReplacing(inputs, outputs, 2);
        return {{out0[0], out0[1]}, {out1[0], out1[1]}};
    }

    std::vector<std::pair<VstInt32, float>> hostLog;
    EditorProbe plugin;
};

void expectWeights(const std::vector<float>& got, float w0, float w1)
{
    EXPECT_NEAR(got[0], w0, 1e-6f);
    EXPECT_NEAR(got[1], w1, 1e-6f);
}
} // namespace

TEST_F(DunmaraPlugin, DefaultsPassTheCapsulesThrough)
{
    const float defaults[] = {0.25f, 0.75f, 0.f, 0.f};
    for (VstInt32 i = 0; i < Dunmara::kNumParams; i++)
        EXPECT_EQ(plugin.getParameter(i), defaults[i]) << i;
    auto w = weights();
    expectWeights(w.first, 1, 0);
    expectWeights(w.second, 0, 1);
    EXPECT_TRUE(plugin.told.empty()); // constructed before the override exists
}

TEST_F(DunmaraPlugin, LinkMirrorsTheOtherAngleAndTellsTheEditorMirroredFirst)
{
    plugin.setParameter(Dunmara::kLink, 1.f);
    plugin.told.clear();
    plugin.setParameterAutomated(Dunmara::kMic1Angle, 0.1f); // -72 degrees
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.9f);
    EXPECT_FLOAT_EQ(plugin.getParameterValue(Dunmara::kMic2Angle), 72.f);
    ASSERT_EQ(plugin.told.size(), 2u);
    EXPECT_EQ(plugin.told[0].first, Dunmara::kMic2Angle);
    EXPECT_FLOAT_EQ(plugin.told[0].second, 0.9f);
    EXPECT_EQ(plugin.told[1], std::make_pair(VstInt32(Dunmara::kMic1Angle), 0.1f));
    // The host's control of the mirrored angle follows it.
    EXPECT_EQ(hostLog, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic2Angle, 1.f - 0.1f},
                                                                 {Dunmara::kMic1Angle, 0.1f}}));

    plugin.told.clear();
    hostLog.clear();
    plugin.setParameter(Dunmara::kMic2Angle, 0.6f);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.4f);
    EXPECT_EQ(hostLog, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic1Angle, 1.f - 0.6f}}))
        << "also when the host turned the angle";
    ASSERT_EQ(plugin.told.size(), 2u);
    EXPECT_EQ(plugin.told[0].first, Dunmara::kMic1Angle);
    EXPECT_EQ(plugin.told[1].first, Dunmara::kMic2Angle);
    // +-18 degrees: both microphones are turned, symmetric around the centre.
    auto w = weights();
    const float turned = -18.f * 3.1415927f / 180.f + 0.78539819f;
    expectWeights(w.first, std::cos(turned), std::sin(turned));
    expectWeights(w.second, std::sin(turned), std::cos(turned));
}

TEST_F(DunmaraPlugin, WithoutLinkOneAngleLeavesTheOther)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.5f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.75f);
    EXPECT_TRUE(hostLog.empty());
    EXPECT_EQ(plugin.told, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kMic1Angle, 0.5f}}));
    auto w = weights();
    expectWeights(w.first, 0.70710678f, 0.70710678f);
    expectWeights(w.second, 0, 1);
}

TEST_F(DunmaraPlugin, SwitchingLinkOnMovesNoAngle)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.1f);
    plugin.told.clear();
    plugin.setParameter(Dunmara::kLink, 1.f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.1f);
    EXPECT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.75f);
    EXPECT_EQ(plugin.told, (std::vector<std::pair<VstInt32, float>>{{Dunmara::kLink, 1.f}}));
}

TEST_F(DunmaraPlugin, SoloIsOnAboveOneHalf)
{
    plugin.setParameter(Dunmara::kMic1Angle, 0.5f); // microphone 1 hears the sum
    const struct
    {
        float value;
        bool solo;
    } cases[] = {{1.f, true}, {0.99f, true}, {0.51f, true}, {0.5f, false}, {0.f, false}};
    for (const auto& c : cases)
    {
        plugin.setParameter(Dunmara::kSolo, c.value);
        auto w = weights();
        expectWeights(w.first, 0.70710678f, 0.70710678f);
        if (c.solo)
            expectWeights(w.second, 0.70710678f, 0.70710678f);
        else
            expectWeights(w.second, 0, 1);
    }
}

TEST_F(DunmaraPlugin, IndicesOutsideTheTableAreIgnored)
{
    for (VstInt32 index : {-1, 4, 100})
        plugin.setParameter(index, 1.f);
    EXPECT_TRUE(plugin.told.empty());
    for (VstInt32 i = 0; i < Dunmara::kNumParams; i++)
        EXPECT_EQ(plugin.getParameter(i), i == 1 ? 0.75f : (i == 0 ? 0.25f : 0.f));
}

TEST_F(DunmaraPlugin, AnAngleBeyondTheRangeRunsAtTheRangesEnd)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float degrees;
    } cases[] = {{1.5f, 90.f}, {inf, 90.f}, {-0.5f, -90.f}, {-inf, -90.f}, {NAN, -90.f}};
    for (const auto& c : cases)
    {
        plugin.setParameter(Dunmara::kMic1Angle, c.stored);
        auto w = weights();
        const float turned = c.degrees * 3.1415927f / 180.f + 0.78539819f;
        expectWeights(w.first, std::cos(turned), std::sin(turned));
    }
}

TEST_F(DunmaraPlugin, ProgramWithLinkComesOutSymmetric)
{
    plugin.setProgram(3);
    plugin.setParameter(Dunmara::kMic1Angle, 0.8f);
    plugin.setParameter(Dunmara::kMic2Angle, 0.3f);
    plugin.setParameter(Dunmara::kLink, 1.f); // stored, but nothing is aligned yet
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.3f);
    plugin.setProgram(0);
    plugin.told.clear();
    plugin.setProgram(3);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.8f);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.2f);
    EXPECT_EQ(plugin.told.size(), 6u); // two per angle, one each for solo and link
}

TEST_F(DunmaraPlugin, ProcessingAllocatesNothing)
{
    std::vector<float> a(512, 0.5f), b(512, -0.25f);
    float* channels[] = {a.data(), b.data()};
    for (float solo : {0.f, 1.f})
    {
        plugin.setParameter(Dunmara::kSolo, solo);
        AllocationCounter counter;
        plugin.processReplacing(channels, channels, 512);
        EXPECT_EQ(counter.count(), 0) << solo;
    }
}

namespace
{
// The plug-in as a host that records every call holds it.
class DunmaraHost : public ::testing::Test
{
protected:
    DunmaraHost() : plugin(StubHost::callback, 2, 2, Dunmara::kNumPrograms, Dunmara::kNumParams) {}

    StubHost host;
    Dunmara::CMyVSTPlugin plugin;
};

// Who sets an angle: the host, or the editor, which reports the angle itself too.
struct Caller
{
    const char* who;
    void (*set)(Dunmara::CMyVSTPlugin&, VstInt32, float);
};
const Caller kCallers[] = {
    {"the host", [](Dunmara::CMyVSTPlugin& p, VstInt32 i, float v) { p.setParameter(i, v); }},
    {"the editor",
     [](Dunmara::CMyVSTPlugin& p, VstInt32 i, float v) { p.setParameterAutomated(i, v); }},
};
} // namespace

// Hosts answer a reported value by setting it again: at once, inside the report, or later from
// their control thread; exactly, or rounded or truncated to their control's steps. Whoever set
// the angle, each set comes to rest after the answers to what it reported, with the angles
// mirrored within the host's step.
TEST_F(DunmaraHost, AHostThatAnswersEveryReportComesToRest)
{
    // The host hears of the mirrored angle, and from the editor of the angle itself too.
    const int mostAnswers[] = {1, 2};
    plugin.setParameter(Dunmara::kLink, 1.f);
    for (auto when : {AnsweringHost::When::AtOnce, AnsweringHost::When::Later})
        for (const HostAnswer& answer : kHostAnswers)
        {
            AnsweringHost answering(answer, when,
                                    [this](VstInt32 i, float v) { plugin.setParameter(i, v); });
            host.onCall = std::ref(answering);
            for (int c = 0; c < 2; c++)
                for (VstInt32 mic : {Dunmara::kMic1Angle, Dunmara::kMic2Angle})
                    for (float angle : kValuesToEcho)
                    {
                        const Caller& caller = kCallers[c];
                        caller.set(plugin, mic, angle);
                        const AnsweringHost::Rest rest = answering.settle();
                        const std::string what = std::string(caller.who) + " sets " +
                                                 std::to_string(mic) + " to " +
                                                 std::to_string(angle) + ", answered " +
                                                 answer.name +
                                                 (when == AnsweringHost::When::Later
                                                      ? " later"
                                                      : " at once");
                        EXPECT_TRUE(rest.reached) << what;
                        EXPECT_LE(rest.answers, mostAnswers[c]) << what;
                        EXPECT_NEAR(plugin.getParameter(Dunmara::kMic1Angle) +
                                        plugin.getParameter(Dunmara::kMic2Angle),
                                    1.f, answer.step() + 1e-6f)
                            << what;
                    }
            EXPECT_LE(answering.takeDeepest(), 1) << answer.name;
            host.onCall = nullptr;
        }
}

// A host whose control thread lags behind answers many reports after the sets that made them,
// in the order it heard them: the angles come to rest around the last set. An answer to a
// report that a later set overtook takes the pair back to it for a moment, and the host hears
// of that, but its answer to that ends there. The editor reports the angle itself too.
TEST_F(DunmaraHost, AHostThatAnswersABurstOfSetsLaterComesToRestOnTheLast)
{
    const int mostAnswersEach[] = {2, 4};
    const float burst[] = {0.1f, 0.3f, 0.27f, 0.8f, 0.45f, 0.65f};
    plugin.setParameter(Dunmara::kLink, 1.f);
    for (int c = 0; c < 2; c++)
        for (const HostAnswer& answer : kHostAnswers)
        {
            const Caller& caller = kCallers[c];
            AnsweringHost answering(answer, AnsweringHost::When::Later,
                                    [this](VstInt32 i, float v) { plugin.setParameter(i, v); });
            host.onCall = std::ref(answering);
            for (float angle : burst)
                caller.set(plugin, Dunmara::kMic1Angle, angle);
            const AnsweringHost::Rest rest = answering.settle();
            host.onCall = nullptr;
            const std::string what = std::string(caller.who) + ", answered " + answer.name;
            EXPECT_TRUE(rest.reached) << what;
            EXPECT_LE(rest.answers, mostAnswersEach[c] * int(std::size(burst))) << what;
            EXPECT_NEAR(plugin.getParameter(Dunmara::kMic1Angle), 0.65f, answer.step() + 1e-6f)
                << what;
            EXPECT_NEAR(plugin.getParameter(Dunmara::kMic2Angle), 0.35f, answer.step() + 1e-6f)
                << what;
        }
}

// A host that only listens records a drag of the editor's knob, the angle and its mirror, and
// plays it back: what it reported is never answered, so each angle it plays is a move of its
// own, mirrored as any.
TEST_F(DunmaraHost, AHostThatOnlyListensPlaysADragBackMirrored)
{
    const float drag[] = {0.2f, 0.21f, 0.22f, 0.23f, 0.3f, 0.45f};
    plugin.setParameter(Dunmara::kLink, 1.f);
    for (float angle : drag)
        plugin.setParameterAutomated(Dunmara::kMic1Angle, angle);
    host.clear();
    for (float angle : drag)
    {
        plugin.setParameter(Dunmara::kMic1Angle, angle);
        EXPECT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 1.f - angle) << angle;
    }
    EXPECT_EQ(host.automatedValues(Dunmara::kMic2Angle).size(), std::size(drag));
}

// The host hears nothing when an angle is set to what it holds and its mirror is in place,
// from either side.
TEST_F(DunmaraHost, AnUnchangedMirrorReportsNothing)
{
    plugin.setParameter(Dunmara::kLink, 1.f);
    plugin.setParameter(Dunmara::kMic1Angle, 0.125f);
    ASSERT_EQ(host.automatedValues(Dunmara::kMic2Angle), std::vector<float>{0.875f});
    host.clear();
    plugin.setParameter(Dunmara::kMic1Angle, 0.125f);
    plugin.setParameter(Dunmara::kMic2Angle, 0.875f);
    EXPECT_TRUE(host.callsWith(audioMasterAutomate).empty());
}

// Hosts set angles from several threads: while the host still holds one thread's report of a
// mirrored angle, an angle that another thread sets is mirrored and reported as usual.
TEST_F(DunmaraHost, AnAngleSetOnAnotherThreadDuringAReportIsMirrored)
{
    bool otherThreadRan = false;
    host.onCall = [this, &otherThreadRan](const StubHost::Call& call) {
        if (call.opcode != audioMasterAutomate || otherThreadRan)
            return;
        otherThreadRan = true;
        std::thread([this] { plugin.setParameter(Dunmara::kMic2Angle, 0.6f); }).join();
    };
    plugin.setParameter(Dunmara::kLink, 1.f);
    plugin.setParameter(Dunmara::kMic1Angle, 0.3f);
    host.onCall = nullptr;
    ASSERT_TRUE(otherThreadRan);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic1Angle), 0.4f);
    EXPECT_FLOAT_EQ(plugin.getParameter(Dunmara::kMic2Angle), 0.6f);
    const std::vector<float> reported = host.automatedValues(Dunmara::kMic1Angle);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], 0.4f);
}

namespace
{
// What a host's control thread has yet to answer, in the order it heard it.
struct ControlQueue
{
    std::mutex lock;
    std::deque<std::pair<VstInt32, float>> heard;
};

// A host that any thread may call at once, as real hosts are. It answers each reported angle
// exactly on the reporting thread while echoed names a plug-in, and keeps it for its control
// thread while queued names a queue.
std::atomic<Dunmara::CMyVSTPlugin*> echoed{nullptr};
std::atomic<ControlQueue*> queued{nullptr};

VstIntPtr VSTCALLBACK threadSafeHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                                     float opt)
{
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode != audioMasterAutomate)
        return 0;
    if (Dunmara::CMyVSTPlugin* plugin = echoed.load())
        plugin->setParameter(index, opt);
    if (ControlQueue* queue = queued.load())
    {
        const std::lock_guard<std::mutex> hold(queue->lock);
        queue->heard.emplace_back(index, opt);
    }
    return 0;
}
} // namespace

// The host's control thread answers every report from its queue, on its own steps, while the
// user and the automation go on setting both angles from another thread, faster than it
// answers: once they stop, the host comes to rest, the angles mirrored within its step.
TEST(DunmaraThreads, AHostWhoseControlThreadAnswersAlongsideComesToRest)
{
    constexpr int kSets = 300;
    constexpr int kMostAnswers = 100000;
    for (const HostAnswer& answer : {kHostAnswers[0], kHostAnswers[1], kHostAnswers[6]})
    {
        Dunmara::CMyVSTPlugin plugin(threadSafeHost, 2, 2, Dunmara::kNumPrograms,
                                     Dunmara::kNumParams);
        plugin.setParameter(Dunmara::kLink, 1.f);
        ControlQueue queue;
        queued = &queue;
        std::atomic<bool> setting{true};
        int answers = 0;
        std::thread control([&] {
            while (answers < kMostAnswers)
            {
                // Once the setting has stopped, an empty queue stays empty.
                const bool more = setting.load();
                std::pair<VstInt32, float> report;
                {
                    const std::lock_guard<std::mutex> hold(queue.lock);
                    if (queue.heard.empty() && !more)
                        return;
                    if (!queue.heard.empty())
                    {
                        report = queue.heard.front();
                        queue.heard.pop_front();
                    }
                    else
                        report.first = -1;
                }
                if (report.first < 0)
                {
                    std::this_thread::yield();
                    continue;
                }
                answers++;
                plugin.setParameter(report.first, answer(report.second));
            }
        });
        std::mt19937 random(29);
        std::uniform_real_distribution<float> anyAngle(0.f, 1.f);
        for (int i = 0; i < kSets; i++)
        {
            const VstInt32 mic = VstInt32(random() % 2);
            if (random() % 2)
                plugin.setParameter(mic, anyAngle(random));
            else
                plugin.setParameterAutomated(mic, anyAngle(random));
        }
        setting = false;
        control.join();
        queued = nullptr;
        EXPECT_LT(answers, kMostAnswers) << answer.name;
        EXPECT_NEAR(plugin.getParameter(Dunmara::kMic1Angle) +
                        plugin.getParameter(Dunmara::kMic2Angle),
                    1.f, answer.step() + 1e-6f)
            << answer.name;
    }
}

// Automation of one angle on one thread while the user turns the other on another: whichever
// set comes last, the pair ends as that set left it, mirrored, in what the host reads and in
// what the processor runs. The two threads' values lie far apart, so that neither is taken for
// the host's answer to what the other reported. Many short rounds: the pair is looked at after
// each, where the two threads' last sets met.
TEST(DunmaraThreads, TwoThreadsSettingOneAngleEachLeaveThePairMirrored)
{
    constexpr int kRounds = 3000;
    constexpr int kSets = 20;
    const std::vector<float> firstAngles = {0.1f, 0.2f, 0.3f};
    const std::vector<float> secondAngles = {0.15f, 0.35f};
    for (bool answering : {false, true})
    {
        Dunmara::CMyVSTPlugin plugin(threadSafeHost, 2, 2, Dunmara::kNumPrograms,
                                     Dunmara::kNumParams);
        plugin.setParameter(Dunmara::kLink, 1.f);
        echoed = answering ? &plugin : nullptr;
        // Both threads start each round together, when the round is opened.
        std::atomic<int> opened{-1}, done{0};
        auto turn = [&](VstInt32 mic, const std::vector<float>& angles) {
            for (int round = 0; round < kRounds; round++)
            {
                while (opened.load() != round)
                    std::this_thread::yield();
                for (int i = 0; i < kSets; i++)
                    plugin.setParameter(mic, angles[size_t(i) % angles.size()]);
                done++;
            }
        };
        std::thread first(turn, Dunmara::kMic1Angle, std::cref(firstAngles));
        std::thread second(turn, Dunmara::kMic2Angle, std::cref(secondAngles));
        int failures = 0;
        std::string firstFailure;
        for (int round = 0; round < kRounds; round++)
        {
            opened = round;
            while (done.load() != 2 * (round + 1))
                std::this_thread::yield();
            const float firstLast = firstAngles[(kSets - 1) % firstAngles.size()];
            const float secondLast = secondAngles[(kSets - 1) % secondAngles.size()];
            const float mic1 = plugin.getParameter(Dunmara::kMic1Angle);
            const float mic2 = plugin.getParameter(Dunmara::kMic2Angle);
            // An answer, the exact mirror of a set, may come last and stand for it.
            const bool mirrored = mic2 == 1.f - mic1 || mic1 == 1.f - mic2;
            const bool lastSetWon = std::fabs(mic1 - firstLast) <= 1e-7f ||
                                    std::fabs(mic2 - secondLast) <= 1e-7f;
            // Microphone 1 mixes the inputs at its angle: the processor runs the pair too.
            float left[] = {1.f}, right[] = {0.f}, out0[1], out1[1];
            float* inputs[] = {left, right};
            float* outputs[] = {out0, out1};
            plugin.processReplacing(inputs, outputs, 1);
            const float radians = (-90.f + 180.f * mic1) * 3.1415927f / 180.f;
            const bool runs = std::fabs(out0[0] - std::cos(radians + 0.78539819f)) <= 1e-6f;
            if (!(mirrored && lastSetWon && runs) && failures++ == 0)
                firstFailure = "round " + std::to_string(round) + (answering ? ", answered" : "") +
                               ": " + std::to_string(mic1) + " and " + std::to_string(mic2) +
                               (runs ? "" : ", not what runs");
        }
        first.join();
        second.join();
        EXPECT_EQ(failures, 0) << firstFailure;
        echoed = nullptr;
    }
}

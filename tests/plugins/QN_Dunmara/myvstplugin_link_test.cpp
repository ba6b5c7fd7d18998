// The XY plug-in class's Link with the hosts it meets: one that never answers what it is told (the
// common one), ones that answer at once or later, and hosts that set from several threads.
#include "myvstplugin.h"

#include "answeringhost.h"
#include "linkedhosts.h"
#include "roundstogether.h"
#include "stubhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Dunmara;

namespace
{
// The plug-in held by a host that records every call, Link on unless asked otherwise.
struct LinkedPlugin
{
    explicit LinkedPlugin(float link = 1.f)
    {
        plugin.setParameter(kLink, link);
        host.clear();
    }

    StubHost host;
    CMyVSTPlugin plugin{StubHost::callback, 2, 2, kNumPrograms, kNumParams};
};

// Who sets an angle: the host, or the editor, which reports the angle itself too.
struct Caller
{
    const char* who;
    void (*set)(CMyVSTPlugin&, VstInt32, float);
    // The reports each set makes: the mirror, and the editor's own angle.
    int reports;
};
const Caller kCallers[] = {
    {"the host", [](CMyVSTPlugin& p, VstInt32 i, float v) { p.setParameter(i, v); }, 1},
    {"the editor", [](CMyVSTPlugin& p, VstInt32 i, float v) { p.setParameterAutomated(i, v); }, 2},
};

std::vector<std::pair<VstInt32, float>> automated(const StubHost& host)
{
    std::vector<std::pair<VstInt32, float>> values;
    for (const StubHost::Call& call : host.callsWith(audioMasterAutomate))
        values.emplace_back(call.index, call.opt);
    return values;
}

} // namespace

// The host sees what the plug-in holds after every set of its own: each mirror that moved the
// other angle was told, and nothing near an earlier report is taken for an answer to it.
TEST(DunmaraLink, AHostThatNeverAnswersShowsWhatThePluginHolds)
{
    for (const AngleSets& run : listeningHostRuns())
    {
        LinkedPlugin linked;
        ListeningHost listening([&](VstInt32 i, float v) { linked.plugin.setParameter(i, v); },
                                [&](VstInt32 i) { return linked.plugin.getParameter(i); });
        linked.host.onCall = [&](const StubHost::Call& call) {
            if (call.opcode == audioMasterAutomate)
                listening.hear(call.index, call.opt);
        };
        EXPECT_EQ(listening.play(run.sets), "") << run.name;
    }
}

// A drag of the editor's knob tells the host of both angles at every step, the mirror first, and
// the pair is the exact mirror at every step.
TEST(DunmaraLink, AnEditorDragTellsTheHostOfBothAnglesAtEveryStep)
{
    LinkedPlugin linked;
    Failures failures;
    for (VstInt32 mic : {kMic1Angle, kMic2Angle})
        for (int step = 0; step < 60; step++)
        {
            const float value = 0.3f + 0.004f * float(step);
            linked.host.clear();
            linked.plugin.setParameterAutomated(mic, value);
            const std::vector<std::pair<VstInt32, float>> told = {{otherMic(mic), 1.f - value},
                                                                  {mic, value}};
            failures.check(automated(linked.host) == told &&
                               linked.plugin.getParameter(mic) == value &&
                               linked.plugin.getParameter(otherMic(mic)) == 1.f - value,
                           std::to_string(mic) + " to " + std::to_string(value));
        }
    EXPECT_EQ(failures.count, 0) << failures.first;
}

TEST(DunmaraLink, LinkIsOnAboveOneHalfOnly)
{
    const struct
    {
        float link;
        bool on;
    } cases[] = {{0.5f, false}, {std::nextafter(0.5f, 1.f), true}, {0.25f, false}, {1.f, true}};
    for (const auto& c : cases)
    {
        LinkedPlugin linked(c.link);
        linked.plugin.setParameter(kMic1Angle, 0.1f);
        EXPECT_EQ(linked.plugin.getParameter(kMic2Angle), c.on ? 1.f - 0.1f : 0.75f) << c.link;
        EXPECT_EQ(linked.host.automatedValues(kMic2Angle),
                  c.on ? std::vector<float>{1.f - 0.1f} : std::vector<float>{})
            << c.link;
    }
}

// The other angle mirrors the angle in effect, which a value beyond 0..1 holds at its limit: what
// the host reads back and saves with its project is a normalised value.
TEST(DunmaraLink, ALinkedAngleBeyondTheRangeMirrorsTheAngleInEffect)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float stored;
        float mirrored;
    } cases[] = {{1.5f, 0.f}, {inf, 0.f}, {-0.5f, 1.f}, {-inf, 1.f}, {NAN, 1.f}};
    for (const auto& c : cases)
        for (VstInt32 mic : {kMic1Angle, kMic2Angle})
        {
            LinkedPlugin linked;
            linked.plugin.setParameter(mic, c.stored);
            EXPECT_EQ(linked.plugin.getParameter(otherMic(mic)), c.mirrored) << c.stored;
            EXPECT_EQ(linked.host.automatedValues(otherMic(mic)), std::vector<float>{c.mirrored})
                << c.stored;
        }
}

// The user turns microphone 1 with Link off, switches Link on, and the host plays the angle back
// (automation, undo): that is a set like any, mirrored and told.
TEST(DunmaraLink, AnAngleSetWithLinkOffAndPlayedBackWithLinkOnIsMirrored)
{
    LinkedPlugin linked(0.f);
    linked.plugin.setParameterAutomated(kMic1Angle, 0.3f);
    ASSERT_EQ(linked.plugin.getParameter(kMic2Angle), 0.75f);
    linked.plugin.setParameter(kLink, 1.f);
    linked.host.clear();
    linked.plugin.setParameter(kMic1Angle, 0.3f);
    EXPECT_EQ(linked.plugin.getParameter(kMic2Angle), 1.f - 0.3f);
    EXPECT_EQ(linked.host.automatedValues(kMic2Angle), std::vector<float>{1.f - 0.3f});
}

// The host hears nothing when an angle is set to what it holds and its mirror is in place, from
// either side.
TEST(DunmaraLink, AnUnchangedMirrorReportsNothing)
{
    LinkedPlugin linked;
    linked.plugin.setParameter(kMic1Angle, 0.125f);
    ASSERT_EQ(linked.host.automatedValues(kMic2Angle), std::vector<float>{0.875f});
    linked.host.clear();
    linked.plugin.setParameter(kMic1Angle, 0.125f);
    linked.plugin.setParameter(kMic2Angle, 0.875f);
    EXPECT_TRUE(linked.host.callsWith(audioMasterAutomate).empty());
}

// A host that only listens records a drag of the editor's knob, the angle and its mirror, and
// plays it back: each angle it plays is mirrored, and it hears each mirror.
TEST(DunmaraLink, AHostThatOnlyListensPlaysADragBackMirrored)
{
    const float drag[] = {0.2f, 0.21f, 0.22f, 0.23f, 0.3f, 0.45f};
    LinkedPlugin linked;
    for (float angle : drag)
        linked.plugin.setParameterAutomated(kMic1Angle, angle);
    linked.plugin.setParameter(kMic1Angle, 0.9f);
    linked.host.clear();
    for (float angle : drag)
    {
        linked.plugin.setParameter(kMic1Angle, angle);
        EXPECT_EQ(linked.plugin.getParameter(kMic2Angle), 1.f - angle) << angle;
    }
    EXPECT_EQ(linked.host.automatedValues(kMic2Angle).size(), std::size(drag));
}

// Hosts that answer what they are told at once or later, on their own grid or off it: each set
// comes to rest after a few answers, never more than two deep, with the angles mirrored and the
// angle set within the host's step of the set. Later, only a set of the host's own: the editor
// tells of two angles at once, which a host that answers later answers as a burst.
TEST(DunmaraLink, AHostThatAnswersComesToRestWithinItsStep)
{
    for (const RestingHost& resting : restingHosts())
        for (const Caller& caller : kCallers)
        {
            if (resting.when == AnsweringHost::When::Later && caller.reports > 1)
                continue;
            LinkedPlugin linked;
            AnsweringHost answering(
                resting.answer, resting.when,
                [&](VstInt32 i, float v) { linked.plugin.setParameter(i, v); }, resting.times);
            linked.host.onCall = std::ref(answering);
            const Failures failures = playAnswered(
                answering, resting.answer,
                [&](VstInt32 i, float v) { caller.set(linked.plugin, i, v); },
                [&](VstInt32 i) { return linked.plugin.getParameter(i); },
                resting.mostAnswers(caller.reports));
            EXPECT_EQ(failures.count, 0)
                << caller.who << ", answered " << resting.name() << ": " << failures.first;
        }
}

// A host that answers later but truncates to its grid, or lags behind several reports (a burst
// of sets, or the editor's two reports of one set) and answers them in order, makes the very
// calls of a host that never answers whose user turns back and forth: the exchange may go on.
// But each answer leaves the angles mirrored and tells the host of one mirror at most, so the
// reports waiting for an answer never outnumber those the sets made.
TEST(DunmaraLink, AHostThatAnswersLaterBehindItsReportsIsNeverDrivenHarder)
{
    constexpr int kMostAnswers = 500;
    const struct
    {
        const char* name;
        const Caller& caller;
        std::vector<float> sets;
    } runs[] = {
        {"a set", kCallers[0], {0.33f}},
        {"a set", kCallers[0], {0.41f}},
        {"a set", kCallers[0], {0.66f}},
        {"an editor's set", kCallers[1], {0.5f}},
        {"an editor's set", kCallers[1], {0.123f}},
        {"a burst", kCallers[0], {0.1f, 0.3f, 0.27f, 0.8f, 0.45f, 0.65f}},
        {"an editor's burst", kCallers[1], {0.1f, 0.3f, 0.27f, 0.8f, 0.45f, 0.65f}},
    };
    for (const auto& run : runs)
        for (const HostAnswer& answer : kHostAnswers)
        {
            LinkedPlugin linked;
            bool mirrored = true;
            AnsweringHost answering(answer, AnsweringHost::When::Later, [&](VstInt32 i, float v) {
                linked.plugin.setParameter(i, v);
                mirrored &= std::fabs(linked.plugin.getParameter(0) +
                                      linked.plugin.getParameter(1) - 1.f) <= 1e-6f;
            });
            linked.host.onCall = std::ref(answering);
            for (float angle : run.sets)
                run.caller.set(linked.plugin, kMic1Angle, angle);
            answering.settle(kMostAnswers);
            const std::string what = std::string(run.name) + " from " +
                                     std::to_string(run.sets[0]) + ", answered " + answer.name;
            EXPECT_TRUE(mirrored) << what;
            EXPECT_LE(answering.takeMostWaiting(), run.sets.size() * size_t(run.caller.reports))
                << what;
        }
}

namespace
{
// A host that any thread may call at once, as real hosts are: it counts the reports of each angle,
// and answers each one exactly on the reporting thread while echoed names a plug-in.
std::atomic<int> reportsOf[2];
std::atomic<CMyVSTPlugin*> echoed{nullptr};

VstIntPtr VSTCALLBACK threadSafeHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*,
                                     float opt)
{
    if (opcode == audioMasterVersion)
        return kVstVersion;
    if (opcode != audioMasterAutomate || (index != 0 && index != 1))
        return 0;
    reportsOf[index]++;
    if (CMyVSTPlugin* plugin = echoed.load())
        plugin->setParameter(index, opt);
    return 0;
}

// Whether the processor runs a microphone at an angle: each mixes the inputs at its angle.
bool runsAngle(CMyVSTPlugin& plugin, VstInt32 mic, float normalised)
{
    float left[] = {1.f}, right[] = {0.f}, out0[1], out1[1];
    float* inputs[] = {left, right};
    float* outputs[] = {out0, out1};
    plugin.processReplacing(inputs, outputs, 1);
    const float radians = (-90.f + 180.f * normalised) * 3.1415927f / 180.f;
    return std::fabs(outputs[mic][0] - std::cos(radians + 0.78539819f)) <= 1e-6f;
}

// Two threads that set angles at once, in many short rounds, each from values of its own, so that
// where their last sets met can be looked at after each round.
struct TwoSetters
{
    static constexpr int kRounds = 3000;
    static constexpr int kSets = 20;
    const std::vector<float> angles[2] = {{0.1f, 0.2f, 0.3f}, {0.15f, 0.35f}};

    // The last value a thread sets in each round.
    float last(int thread) const { return angles[thread][(kSets - 1) % angles[thread].size()]; }

    // Thread t sets the angle mics[t].
    void run(CMyVSTPlugin& plugin, const VstInt32 (&mics)[2],
             const std::function<void(int)>& after) const
    {
        inRoundsTogether(
            2, kRounds,
            [&](int thread, int) {
                for (size_t i = 0; i < kSets; i++)
                    plugin.setParameter(mics[thread], angles[thread][i % angles[thread].size()]);
            },
            after);
    }
};
} // namespace

// Host threads that set angles at the same moment each tell the host of the mirror they made: one
// thread's report never keeps another's from the host. Every value set lies below one half and
// every mirror above, so that each set moves the other angle.
TEST(DunmaraThreads, EveryThreadTellsTheHostOfItsMirror)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    constexpr int kSets = 5;
    CMyVSTPlugin plugin(threadSafeHost, 2, 2, kNumPrograms, kNumParams);
    plugin.setParameter(kLink, 1.f);
    Failures failures;
    inRoundsTogether(
        kThreads, kRounds,
        [&](int thread, int round) {
            for (int i = 0; i < kSets; i++)
                plugin.setParameter(thread % 2,
                                    float(1 + (round * kThreads + thread) * kSets + i) /
                                        float(2 * (kRounds * kThreads * kSets + 2)));
        },
        [&](int round) {
            const int each = kThreads / 2 * kSets;
            const int heard[] = {reportsOf[0].exchange(0), reportsOf[1].exchange(0)};
            failures.check(
                heard[0] == each && heard[1] == each &&
                    std::fabs(plugin.getParameter(0) + plugin.getParameter(1) - 1.f) <= 1e-6f,
                "round " + std::to_string(round) + ": " + std::to_string(heard[0]) + " and " +
                    std::to_string(heard[1]) + " reports of " + std::to_string(each));
        });
    EXPECT_EQ(failures.count, 0) << failures.first;
}

// Automation of one angle on one thread while the user turns the other on another: whichever set
// comes last, the pair ends as that set left it, mirrored, in what the host reads and in what the
// processor runs, also when the host echoes each report at once. Many short rounds: the pair is
// looked at after each, where the two threads' last sets met.
TEST(DunmaraThreads, TwoThreadsSettingOneAngleEachLeaveThePairMirrored)
{
    const TwoSetters setters;
    const float last[] = {setters.last(0), setters.last(1)};
    for (bool answering : {false, true})
    {
        CMyVSTPlugin plugin(threadSafeHost, 2, 2, kNumPrograms, kNumParams);
        plugin.setParameter(kLink, 1.f);
        echoed = answering ? &plugin : nullptr;
        Failures failures;
        setters.run(plugin, {kMic1Angle, kMic2Angle}, [&](int round) {
            const float mic1 = plugin.getParameter(kMic1Angle);
            const float mic2 = plugin.getParameter(kMic2Angle);
            auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-7f; };
            const bool made = (near(mic1, last[0]) && near(mic2, 1.f - last[0])) ||
                              (near(mic2, last[1]) && near(mic1, 1.f - last[1]));
            failures.check(made && runsAngle(plugin, kMic1Angle, mic1),
                           "round " + std::to_string(round) + ": " + std::to_string(mic1) +
                               " and " + std::to_string(mic2));
        });
        echoed = nullptr;
        EXPECT_EQ(failures.count, 0) << (answering ? "answered, " : "") << failures.first;
    }
    reportsOf[0] = reportsOf[1] = 0;
}

// Without Link, automation and the user set the same angle at once from two threads: it ends as
// one of their last sets left it, in what the host reads and in what the processor runs, and
// that is what the pair holds: a set of the other angle afterwards, which hands both over
// again, leaves it as it is.
TEST(DunmaraThreads, TwoThreadsSettingOneAngleWithoutLinkLeaveWhatThePairHolds)
{
    const TwoSetters setters;
    CMyVSTPlugin plugin(threadSafeHost, 2, 2, kNumPrograms, kNumParams);
    Failures failures;
    setters.run(plugin, {kMic2Angle, kMic2Angle}, [&](int round) {
        const float mic2 = plugin.getParameter(kMic2Angle);
        const bool lastSet = mic2 == setters.last(0) || mic2 == setters.last(1);
        const bool runs = runsAngle(plugin, kMic2Angle, mic2);
        plugin.setParameter(kMic1Angle, round % 2 ? 0.25f : 0.5f);
        const float after = plugin.getParameter(kMic2Angle);
        failures.check(lastSet && runs && after == mic2, "round " + std::to_string(round) + ": " +
                                                             std::to_string(mic2) + ", then " +
                                                             std::to_string(after));
    });
    EXPECT_EQ(failures.count, 0) << failures.first;
}

// A host that answers each report a little off, at once, makes the plug-in tell it again inside
// the answer; that stops two reports deep on the answering thread only. Another thread that sets
// an angle meanwhile tells the host of its mirror.
TEST(DunmaraThreads, TheDepthOfReportsCountsOnTheReportingThreadOnly)
{
    LinkedPlugin linked;
    std::mutex lock;
    std::vector<std::pair<VstInt32, float>> heard;
    const std::thread::id reporting = std::this_thread::get_id();
    int nested = 0;
    bool otherThreadRan = false;
    linked.host.onCall = [&](const StubHost::Call& call) {
        if (call.opcode != audioMasterAutomate)
            return;
        {
            const std::lock_guard<std::mutex> hold(lock);
            heard.emplace_back(call.index, call.opt);
        }
        if (std::this_thread::get_id() != reporting)
            return;
        nested++;
        if (nested == 2 && !otherThreadRan)
        {
            otherThreadRan = true;
            std::thread([&] { linked.plugin.setParameter(kMic2Angle, 0.6f); }).join();
        }
        else
            linked.plugin.setParameter(call.index, call.opt + 0.02f);
        nested--;
    };
    linked.plugin.setParameter(kMic1Angle, 0.3f);
    linked.host.onCall = nullptr;
    ASSERT_TRUE(otherThreadRan);
    EXPECT_NE(
        std::find(heard.begin(), heard.end(), std::make_pair(VstInt32(kMic1Angle), 1.f - 0.6f)),
        heard.end())
        << "the other thread's mirror was not told";
}

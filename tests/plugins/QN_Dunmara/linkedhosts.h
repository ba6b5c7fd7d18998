// What users do with QN_Dunmara's linked angles through a host that never answers what it is
// told, and what that host must then show; where hosts that answer must come to rest. Shared by
// the tests of the plug-in class and of the library.
#pragma once

#include "aeffectx.h"
#include "answeringhost.h"
#include "normalised.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

// One set of an angle, by the user through the host's control or automation: to a value, or
// moved by it from what the host's control shows (0 sends what it shows again).
struct AngleSet
{
    VstInt32 mic;
    float value;
    bool fromShown = false;
};

// A named run of sets, made with Link on from the plug-in's defaults.
struct AngleSets
{
    std::string name;
    std::vector<AngleSet> sets;
};

// Runs that a host which took a set near an earlier report for an answer to it would get wrong:
// - five sets, the last near a mirror that the host heard three sets before;
// - the user touches angle 2's control three times (it sends again what it shows, the mirror
//   it heard), then nudges it by less than a step of any host's grid;
// - random sets of both angles;
// - the host's own sliders of the two angles dragged in turn, in steps of 0.004.
inline std::vector<AngleSets> listeningHostRuns()
{
    std::vector<AngleSets> runs = {
        {"five sets", {{1, 0.5f}, {1, 0.2f}, {0, 0.503f}, {1, 0.9f}, {1, 0.495f}}},
        {"touch, then nudge",
         {{0, 0.33f}, {1, 0.f, true}, {1, 0.f, true}, {1, 0.f, true}, {1, -0.004f, true}}},
    };
    std::mt19937 random(32);
    std::uniform_real_distribution<float> anyAngle(0.f, 1.f);
    AngleSets randomSets{"random sets", {}};
    for (int i = 0; i < 2000; i++)
        randomSets.sets.push_back({VstInt32(random() % 2), anyAngle(random)});
    runs.push_back(randomSets);
    AngleSets drags{"two sliders dragged in turn", {}};
    for (int drag = 0; drag < 200; drag++)
    {
        const float step = random() % 2 ? 0.004f : -0.004f;
        for (int i = 0; i < 12; i++)
            drags.sets.push_back({drag % 2, step, true});
    }
    runs.push_back(drags);
    return runs;
}

// A host that never answers: what it shows of each angle is the last value it set or heard.
// After every set, that must be what the plug-in holds, bit for bit, and the pair mirrored.
class ListeningHost
{
public:
    ListeningHost(std::function<void(VstInt32, float)> setParameter,
                  std::function<float(VstInt32)> getParameter)
        : setParameter(std::move(setParameter)), getParameter(std::move(getParameter))
    {
        for (VstInt32 mic : {0, 1})
            shown[mic] = this->getParameter(mic);
    }

    // Every automated value the plug-in reports.
    void hear(VstInt32 index, float value)
    {
        if (index == 0 || index == 1)
            shown[index] = value;
    }

    // The first set after which what the host shows or the pair is wrong, described; empty
    // when there is none.
    std::string play(const std::vector<AngleSet>& sets)
    {
        for (size_t i = 0; i < sets.size(); i++)
        {
            const VstInt32 mic = sets[i].mic;
            const float value = sets[i].fromShown
                                    ? std::min(std::max(shown[mic] + sets[i].value, 0.f), 1.f)
                                    : sets[i].value;
            shown[mic] = value;
            setParameter(mic, value);
            const std::string wrong = whatIsWrong();
            if (!wrong.empty())
                return "after set " + std::to_string(i) + " (" + std::to_string(mic) + " to " +
                       std::to_string(value) + "): " + wrong;
        }
        return "";
    }

    // Where what the host shows differs from what the plug-in holds, and whether the angles
    // are mirrored.
    std::string whatIsWrong() const
    {
        const float held[] = {getParameter(0), getParameter(1)};
        std::string wrong;
        for (VstInt32 mic : {0, 1})
            if (shown[mic] != held[mic])
                wrong += "the host shows " + std::to_string(shown[mic]) + " for angle " +
                         std::to_string(mic) + ", the plug-in holds " + std::to_string(held[mic]) +
                         "; ";
        if (!(std::fabs(held[0] + held[1] - 1.f) <= 1e-6f))
            wrong += "not mirrored";
        return wrong;
    }

private:
    std::function<void(VstInt32, float)> setParameter;
    std::function<float(VstInt32)> getParameter;
    float shown[2];
};

// Many cases, told as their number and the first that failed.
struct Failures
{
    int count = 0;
    std::string first;

    void check(bool ok, const std::string& what)
    {
        if (!ok && count++ == 0)
            first = what;
    }
};

// A host that answers what it is told and must come to rest: at once, up to three times (a
// control and an automation lane that each write a report back), exactly, on any grid or off
// it; or later, from its control thread before the next set, up to twice, exactly or rounded.
struct RestingHost
{
    AnsweringHost::When when;
    HostAnswer answer;
    int times;

    std::string name() const
    {
        return std::string(answer.name) +
               (when == AnsweringHost::When::AtOnce ? " at once " : " later ") +
               std::to_string(times) + " times";
    }
    // The most answers to the reports of one set: at once, each answer may be told again once.
    int mostAnswers(int reports) const
    {
        return when == AnsweringHost::When::AtOnce ? reports * times * (1 + times) : 2 * times;
    }
};

inline std::vector<RestingHost> restingHosts()
{
    std::vector<HostAnswer> answers(std::begin(kHostAnswers), std::end(kHostAnswers));
    answers.push_back(kOffAnswer);
    std::vector<RestingHost> hosts;
    for (const HostAnswer& answer : answers)
    {
        for (int times = 1; times <= 3; times++)
            hosts.push_back({AnsweringHost::When::AtOnce, answer, times});
        for (int times = 1; times <= 2 && !answer.truncates && answer.off == 0.f; times++)
            hosts.push_back({AnsweringHost::When::Later, answer, times});
    }
    return hosts;
}

// Sets every value of kValuesToEcho on both angles, each answered as `answering` does, and
// tells where an exchange did not come to rest after at most mostAnswers answers, no more than
// two inside each other, with the angles mirrored in effect and the angle set within the
// host's step of the value set.
inline Failures playAnswered(AnsweringHost& answering, const HostAnswer& answer,
                             const std::function<void(VstInt32, float)>& set,
                             const std::function<float(VstInt32)>& get, int mostAnswers)
{
    Failures failures;
    for (VstInt32 mic : {0, 1})
        for (float angle : kValuesToEcho)
        {
            set(mic, angle);
            const AnsweringHost::Rest rest = answering.settle();
            const int deepest = answering.takeDeepest();
            const float held[] = {limitNormalised(get(0)), limitNormalised(get(1))};
            const bool mirrored = std::fabs(held[0] + held[1] - 1.f) <= 1e-6f;
            const bool onTheSet = std::fabs(held[mic] - angle) <= answer.step() + 1e-6f;
            failures.check(rest.reached && rest.answers <= mostAnswers && deepest <= 2 &&
                               mirrored && onTheSet,
                           std::to_string(mic) + " to " + std::to_string(angle) + ": " +
                               std::to_string(rest.answers) + " answers, " +
                               std::to_string(deepest) + " deep, resting at " +
                               std::to_string(held[0]) + " and " + std::to_string(held[1]));
        }
    return failures;
}

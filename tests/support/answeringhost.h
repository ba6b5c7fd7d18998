// AnsweringHost: a host that answers every automated value by setting it again, exactly or on
// its own control's steps, at once or later from its queue on a thread of its own; and the
// answers hosts give.
#pragma once

#include "aeffectx.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <thread>
#include <utility>

// What a host sets in answer to value: value itself, or the nearest step of its control below
// (truncating, as a 7-bit controller mapping does) or either side (rounding); a careless one
// sets it a little off.
struct HostAnswer
{
    const char* name;
    // Steps per unit; 0 answers the value exactly.
    float steps;
    bool truncates;
    // Added to what the control holds.
    float off = 0.f;

    float operator()(float value) const
    {
        if (steps == 0.f)
            return value + off;
        const float scaled = value * steps;
        return (truncates ? std::floor(scaled) : std::round(scaled)) / steps + off;
    }
    // How far apart an answer may leave two values that were exact mirrors.
    float step() const { return (steps == 0.f ? 0.f : 1.f / steps) + std::fabs(off); }
};

// 7-bit controllers, percent, per mille, 16 bits.
constexpr HostAnswer kHostAnswers[] = {
    {"exactly", 0.f, false},           {"rounded to 1/127", 127.f, false},
    {"rounded to 1/100", 100.f, false}, {"rounded to 1/1000", 1000.f, false},
    {"rounded to 1/65535", 65535.f, false}, {"truncated to 1/127", 127.f, true},
    {"truncated to 1/100", 100.f, true},
};
constexpr HostAnswer kOffAnswer = {"0.02 off", 0.f, false, 0.02f};

// Normalised values, 0.33 among them, whose mirror (1 - v) on one of the grids, mirrored
// again, lands an ulp beside where it started, and ordinary ones.
constexpr float kValuesToEcho[] = {0.f,   0.1f,  0.123f, 0.17f, 0.29f,  0.33f, 0.37f,
                                   0.41f, 0.5f,  0.66f,  0.71f, 0.83f, 0.999f, 1.f};

// Install it as a recording host's onCall. It answers each report `times` times in a row (a
// host whose control and automation lane both write a reported value back answers twice). At
// once, it answers inside the report, and stops answering past kMostNested answers inside each
// other or kMostAnswers in all, so that a plug-in that would go on for ever fails the test
// instead of overflowing the stack or running on. Later, it keeps what it heard and answers
// when settle runs: on a control thread of its own, in the order it heard, until it hears
// nothing more or has answered kMostAnswers times.
class AnsweringHost
{
public:
    enum class When
    {
        AtOnce,
        Later
    };
    static constexpr int kMostNested = 50;
    static constexpr int kMostAnswers = 10000;

    // set is the host's own setParameter.
    AnsweringHost(HostAnswer answer, When when, std::function<void(VstInt32, float)> set,
                  int times = 1)
        : answer(answer), when(when), set(std::move(set)), times(times)
    {
    }

    template <class Call> void operator()(const Call& call)
    {
        if (call.opcode != audioMasterAutomate)
            return;
        for (int i = 0; i < times; i++)
            if (when == When::Later)
            {
                heard.emplace_back(call.index, call.opt);
                mostWaiting = std::max(mostWaiting, heard.size());
            }
            else if (nested < kMostNested && answers < kMostAnswers)
                answerNow(call.index, call.opt);
            else
                gaveUp = true;
    }

    struct Rest
    {
        // Answers given since the last settle.
        int answers;
        // False when the host gave up answering: the plug-in would have gone on for ever.
        bool reached;
    };

    // Answers what is left to answer, later at most `most` times.
    Rest settle(int most = kMostAnswers)
    {
        if (when == When::Later)
            std::thread([this, most] {
                while (!heard.empty() && answers < most)
                {
                    const auto report = heard.front();
                    heard.pop_front();
                    answerNow(report.first, report.second);
                }
            }).join();
        const Rest rest{answers, !gaveUp && heard.empty()};
        answers = 0;
        gaveUp = false;
        heard.clear();
        return rest;
    }
    // The most answers that were inside each other since the last look.
    int takeDeepest() { return std::exchange(deepest, 0); }
    // The most answers that waited at once, later, since the last look.
    size_t takeMostWaiting() { return std::exchange(mostWaiting, 0); }

private:
    void answerNow(VstInt32 index, float value)
    {
        nested++;
        answers++;
        deepest = std::max(deepest, nested);
        set(index, answer(value));
        nested--;
    }

    HostAnswer answer;
    When when;
    std::function<void(VstInt32, float)> set;
    int times;
    std::deque<std::pair<VstInt32, float>> heard;
    size_t mostWaiting = 0;
    int nested = 0;
    int deepest = 0;
    int answers = 0;
    bool gaveUp = false;
};

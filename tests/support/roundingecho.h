// RoundingEcho: a host that answers every automated value by setting it again, rounded to its
// own grid, before the report returns; and the grids hosts round to.
#pragma once

#include "aeffectx.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

// Steps per unit: 7-bit controllers, percent, per mille, 16 bits.
constexpr float kHostGrids[] = {127.f, 100.f, 1000.f, 65535.f};

// Normalised values, 0.33 among them, whose mirror (1 - v) rounded to one of the grids and
// mirrored again lands an ulp beside where it started, and ordinary ones.
constexpr float kValuesToEcho[] = {0.f,   0.1f,  0.123f, 0.17f, 0.29f,  0.33f, 0.37f,
                                   0.41f, 0.5f,  0.66f,  0.71f, 0.83f, 0.999f, 1.f};

inline float roundedTo(float steps, float value)
{
    return std::round(value * steps) / steps;
}

// Install it as a recording host's onCall. It stops answering past kMostNested answers inside
// each other, so that a plug-in that would go on for ever fails the test instead of
// overflowing the stack.
class RoundingEcho
{
public:
    static constexpr int kMostNested = 50;

    // set is the host's own setParameter.
    RoundingEcho(float steps, std::function<void(VstInt32, float)> set)
        : steps(steps), set(std::move(set))
    {
    }

    template <class Call> void operator()(const Call& call)
    {
        if (call.opcode != audioMasterAutomate || nested == kMostNested)
            return;
        nested++;
        deepest = std::max(deepest, nested);
        set(call.index, roundedTo(steps, call.opt));
        nested--;
    }

    // The most answers that were inside each other since the last look.
    int takeDeepest() { return std::exchange(deepest, 0); }

private:
    float steps;
    std::function<void(VstInt32, float)> set;
    int nested = 0;
    int deepest = 0;
};

// Checks that plug-in entry tests share: identity, parameter rows and displays, stereo audio.
#pragma once

#include "alloccounter.h"
#include "pluginhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// What a host sees of an effect with two inputs and outputs and no latency.
struct StereoIdentity
{
    VstInt32 uniqueId;
    const char* name;
    VstInt32 numParams;
    VstInt32 numPrograms;
    VstInt32 flags;
};

inline void expectStereoIdentity(PluginHost& host, const StereoIdentity& expected)
{
    AEffect* effect = host.effect();
    EXPECT_EQ(effect->uniqueID, expected.uniqueId);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numParams, expected.numParams);
    EXPECT_EQ(effect->numPrograms, expected.numPrograms);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->flags, expected.flags);
    EXPECT_EQ(host.text(effGetEffectName), expected.name);
    EXPECT_EQ(host.text(effGetProductString), expected.name);
    EXPECT_EQ(host.dispatch(effGetTailSize), 0);
}

// One parameter as the host reads it; the rows are the parameters in index order.
struct ParameterRow
{
    const char* name;
    const char* label;
    float normalised;
    const char* display;
};

inline void expectParameterRows(PluginHost& host, const std::vector<ParameterRow>& rows)
{
    for (VstInt32 i = 0; i < VstInt32(rows.size()); i++)
    {
        const ParameterRow& r = rows[size_t(i)];
        EXPECT_EQ(host.text(effGetParamName, i), r.name);
        EXPECT_EQ(host.text(effGetParamLabel, i), r.label) << r.name;
        EXPECT_FLOAT_EQ(host.getParameter(i), r.normalised) << r.name;
        EXPECT_EQ(host.text(effGetParamDisplay, i), r.display) << r.name;
    }
}

// Sets each value in turn and reads its display.
struct DisplayCase
{
    VstInt32 index;
    float value;
    const char* display;
};

inline void expectDisplays(PluginHost& host, const std::vector<DisplayCase>& cases)
{
    for (const DisplayCase& c : cases)
    {
        host.setParameter(c.index, c.value);
        EXPECT_EQ(host.text(effGetParamDisplay, c.index), c.display) << c.index << " " << c.value;
    }
}

// Stereo, in place, in blocks of 512, with the same signal on both channels; the left output.
// Processing must not allocate.
inline std::vector<float> processStereo(PluginHost& host, const std::vector<float>& x)
{
    std::vector<float> left = x, right = x;
    AllocationCounter allocations;
    for (size_t start = 0; start < x.size(); start += 512)
    {
        float* channels[] = {left.data() + start, right.data() + start};
        VstInt32 frames = VstInt32(std::min<size_t>(512, x.size() - start));
        host.processReplacing(channels, channels, frames);
    }
    EXPECT_EQ(allocations.count(), 0);
    return left;
}

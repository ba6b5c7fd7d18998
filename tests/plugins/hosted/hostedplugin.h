// HostedPlugin: one of the six deliverables loaded as a host loads it and fed a test signal in
// blocks; the table of the six libraries and the helpers their tests share.
#pragma once

#include "pluginhost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

struct Deliverable
{
    const char* name;
    const char* path;
};

inline const std::vector<Deliverable>& deliverables()
{
    static const std::vector<Deliverable> libraries = {
        {"QN_Orvalis", QN_ORVALIS_PATH}, {"QN_Tessaly", QN_TESSALY_PATH},
        {"QN_Brennow", QN_BRENNOW_PATH}, {"QN_Kalvetti", QN_KALVETTI_PATH},
        {"QN_Dunmara", QN_DUNMARA_PATH}, {"QN_Ferravel", QN_FERRAVEL_PATH},
    };
    return libraries;
}

inline void PrintTo(const Deliverable& deliverable, std::ostream* out)
{
    *out << deliverable.name;
}

inline std::string deliverableName(const ::testing::TestParamInfo<Deliverable>& info)
{
    return info.param.name;
}

// Sample `frame` of input `channel`.
typedef std::function<float(int channel, int64_t frame)> Source;

// A different tone on every channel, 0.5 at its peak, with a little hum for the hum remover.
inline float testTone(int channel, int64_t frame)
{
    const double t = double(frame) / 48000.0;
    const double pi = 3.14159265358979323846;
    return float(0.45 * std::sin(2 * pi * (440.0 + 110.0 * channel) * t) +
                 0.05 * std::sin(2 * pi * 50.0 * t));
}

// Normalised values a hostile host stores, with those of a normal one.
inline float randomValue(std::mt19937& random)
{
    static const float kEdges[] = {0.f, 1.f, 0.5f, 0.25f, 0.75f};
    std::uniform_int_distribution<int> pick(0, 9);
    const int choice = pick(random);
    if (choice < 5)
        return kEdges[choice];
    return std::uniform_real_distribution<float>(0.f, 1.f)(random);
}

class HostedPlugin
{
public:
    // Loaded, opened, at the rate, resumed: as a host prepares a plug-in before playing.
    explicit HostedPlugin(const std::string& path, float rate = 48000.f)
    {
        EXPECT_TRUE(host.load(path)) << host.error();
        if (!host.effect())
            return;
        host.dispatch(effOpen);
        host.sampleRate = rate;
        host.dispatch(effSetSampleRate, 0, 0, nullptr, rate);
        host.dispatch(effMainsChanged, 0, 1);
        in.assign(host.effect()->numInputs, std::vector<float>());
        out.assign(host.effect()->numOutputs, std::vector<float>());
    }

    bool loaded() const { return host.effect() != nullptr; }
    int numParams() const { return host.effect()->numParams; }
    int numPrograms() const { return host.effect()->numPrograms; }

    // The next `frames` frames of the source through processReplacing; what came out is
    // added to `output`, one vector per channel.
    void process(const Source& source, int32_t frames)
    {
        std::vector<float*> inputs, outputs;
        for (size_t c = 0; c < in.size(); c++)
        {
            in[c].resize(frames);
            for (int32_t i = 0; i < frames; i++)
                in[c][i] = source(int(c), position + i);
            inputs.push_back(in[c].data());
        }
        for (std::vector<float>& channel : out)
        {
            channel.resize(frames);
            outputs.push_back(channel.data());
        }
        host.processReplacing(inputs.data(), outputs.data(), frames);
        for (size_t c = 0; c < out.size(); c++)
        {
            if (output.size() < out.size())
                output.resize(out.size());
            output[c].insert(output[c].end(), out[c].begin(), out[c].end());
        }
        position += frames;
    }

    // A block without frames: what the host changed is applied now, as if the setters had
    // run on the host's own thread.
    void applyNow() { process(testTone, 0); }

    PluginHost host;
    int64_t position = 0;
    std::vector<std::vector<float>> output;

private:
    std::vector<std::vector<float>> in, out;
};

// Each float's bits, so that the comparison is exact and a NaN equals itself.
inline bool sameBits(const std::vector<std::vector<float>>& a,
                     const std::vector<std::vector<float>>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t c = 0; c < a.size(); c++)
        if (a[c].size() != b[c].size() ||
            std::memcmp(a[c].data(), b[c].data(), a[c].size() * sizeof(float)) != 0)
            return false;
    return true;
}

// The first frame at or after `from` where some channel is not a finite number; -1 if none.
inline int64_t firstNonFinite(const std::vector<std::vector<float>>& output, int64_t from = 0)
{
    for (const std::vector<float>& channel : output)
        for (size_t i = size_t(from); i < channel.size(); i++)
            if (!std::isfinite(channel[i]))
                return int64_t(i);
    return -1;
}

inline float peakOf(const std::vector<std::vector<float>>& output, int64_t from = 0)
{
    float peak = 0.f;
    for (const std::vector<float>& channel : output)
        for (size_t i = size_t(from); i < channel.size(); i++)
            peak = std::max(peak, std::fabs(channel[i]));
    return peak;
}

// A private copy of a library: loaded from it, an instance has its own copy of the library's
// static state (the denormal noise generators), so that two instances can be compared bit for
// bit.
class LibraryCopy
{
public:
    LibraryCopy(const std::string& path, const std::string& tag)
    {
        const std::filesystem::path original(path);
        folder = std::filesystem::temp_directory_path() /
                 ("qn_hosted_" + std::to_string(getpid()) + "_" + tag);
        std::filesystem::create_directories(folder);
        copy = (folder / original.filename()).string();
        std::filesystem::copy_file(original, copy,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~LibraryCopy()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    LibraryCopy(const LibraryCopy&) = delete;
    LibraryCopy& operator=(const LibraryCopy&) = delete;

    const std::string& path() const { return copy; }

private:
    std::filesystem::path folder;
    std::string copy;
};

// Two instances of one library, each loaded from a private copy so that each draws its own
// denormal noise from the start: fed alike and set alike, they put out the same bits.
class TwinPlugins
{
public:
    explicit TwinPlugins(const std::string& path)
        : firstCopy(path, "first"), secondCopy(path, "second"), first(firstCopy.path()),
          second(secondCopy.path())
    {
    }

    bool loaded() const { return first.loaded() && second.loaded(); }

private:
    LibraryCopy firstCopy, secondCopy;

public:
    HostedPlugin first, second;
};

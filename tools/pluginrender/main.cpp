// pluginrender: runs a fixed test signal through every program of a plug-in and writes the
// raw float output, or compares it with a reference (the same render made on another system).
#include "pluginhost.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// The render length follows from these: 480 frames at 48000 Hz is 10 ms, so each program gets 200
// × 480 = 96000 frames per channel.
constexpr float kSampleRate = 48000.f;
constexpr int kBlock = 480;
constexpr int kBlocksPerProgram = 200; // two seconds
// This is the largest absolute difference compare() accepts. The test signal stays within ±0.8,
// since 2 × (0.3 × 1 + 0.2 × 0.5) = 0.8.
constexpr double kTolerance = 1e-6;

// Noise, a 50 Hz sawtooth and level steps from silence to +6 dB, from integer arithmetic
// and exact float operations only, so that every system makes the same bits.
class TestSignal
{
public:
    float next(int channel)
    {
        // The state advances for every sample of every channel, so the noise differs between
        // channels. uint32_t arithmetic wraps modulo 2^32 the same way on every system.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits convert to float exactly. Divided by 2^24 they give [0, 1), which is
        // then shifted to [-0.5, 0.5).
        float noise = static_cast<float>(seed >> 8) / 16777216.f - 0.5f;
        // A period of 960 samples at 48 kHz is the 50 Hz sawtooth, running from -1 to just under
        // 1, and each channel is offset by 137 samples. For position 0 and channel 1 this gives
        // 137/480 - 1 ≈ -0.715.
        float saw = static_cast<float>((position + channel * 137) % 960) / 480.f - 1.f;
        static const float kLevels[] = {0.5f, 0.05f, 0.f, 2.f, 1.f};
        // The level changes every 24000 samples (half a second at 48 kHz) and cycles through all
        // five levels every 2.5 seconds.
        float level = kLevels[(position / 24000) % 5];
        return level * (0.3f * saw + 0.2f * noise);
    }
    // This is called once per frame, after every channel's sample, so all channels of a frame
    // share one position.
    void advance() { position++; }

private:
    // A fixed start makes every run produce the same sequence.
    uint32_t seed = 1;
    int position = 0;
};

std::vector<float> render(PluginHost& host)
{
    AEffect* effect = host.effect();
    host.transport = PluginHost::Transport::Playing;
    host.sampleRate = kSampleRate;
    // The sample rate travels in dispatch's float argument, while the block size below travels in
    // the value argument.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    host.dispatch(effSetBlockSize, 0, kBlock);
    // The plug-in is switched on after rate and block size are set, before the first
    // processReplacing.
    host.dispatch(effMainsChanged, 0, 1);
    // There is one kBlock-long buffer per plug-in input and output. in and out point into them,
    // and those pointers stay valid because the vectors are never resized afterwards.
    std::vector<std::vector<float>> inputs(effect->numInputs, std::vector<float>(kBlock));
    std::vector<std::vector<float>> outputs(effect->numOutputs, std::vector<float>(kBlock));
    std::vector<float*> in, out;
    for (auto& channel : inputs)
        in.push_back(channel.data());
    for (auto& channel : outputs)
        out.push_back(channel.data());
    TestSignal signal;
    std::vector<float> result;
    // One TestSignal runs on across all programs, so each program gets a different stretch of the
    // signal, and the plug-in is not suspended between programs.
    for (VstInt32 program = 0; program < effect->numPrograms; program++)
    {
        host.dispatch(effSetProgram, 0, program);
        for (int block = 0; block < kBlocksPerProgram; block++)
        {
            for (int i = 0; i < kBlock; i++, signal.advance())
                for (size_t c = 0; c < inputs.size(); c++)
                    inputs[c][i] = signal.next(static_cast<int>(c));
            host.processReplacing(in.data(), out.data(), kBlock);
            // Output is appended block by block: for each block, all 480 samples of output 0, then
            // output 1, and so on. A reference must have the same layout to compare.
            for (auto& channel : outputs)
                result.insert(result.end(), channel.begin(), channel.end());
        }
    }
    // The result holds numPrograms × 200 × numOutputs × 480 floats; for example, 4 programs and 2
    // outputs give 768000.
    return result;
}

bool writeRaw(const char* path, const std::vector<float>& samples)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    // The samples are raw native floats with no header, so only files of the same byte order
    // compare.
    bool written = std::fwrite(samples.data(), sizeof(float), samples.size(), file) ==
                   samples.size();
    // fclose flushes what fwrite buffered, so both results must succeed.
    return std::fclose(file) == 0 && written;
}

bool readRaw(const char* path, std::vector<float>& samples)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    float buffer[4096];
    size_t count;
    // fread counts whole floats only, and the loop ends when it returns 0.
    while ((count = std::fread(buffer, sizeof(float), 4096, file)) > 0)
        samples.insert(samples.end(), buffer, buffer + count);
    std::fclose(file);
    return true;
}

int compare(const std::vector<float>& samples, const char* referencePath)
{
    std::vector<float> reference;
    if (!readRaw(referencePath, reference))
    {
        std::fprintf(stderr, "cannot read %s\n", referencePath);
        return 1;
    }
    // The sizes differ when, for example, the plug-in reports a different number of programs or
    // outputs than when the reference was made.
    if (reference.size() != samples.size())
    {
        std::fprintf(stderr, "%zu samples, the reference has %zu\n", samples.size(),
                     reference.size());
        return 1;
    }
    // Because worst starts at 0, two empty renders pass.
    double worst = 0.0;
    for (size_t i = 0; i < samples.size(); i++)
    {
        // The subtraction is done in double so that two large floats cannot overflow to infinity.
        double difference = std::fabs(double(samples[i]) - double(reference[i]));
        // A NaN on one side only is a difference too.
        if (!(difference <= worst))
            worst = std::isnan(difference) ? INFINITY : difference;
    }
    std::printf("%zu samples, largest difference from the reference %g\n", samples.size(),
                worst);
    // The result is 0 when every sample is within 1e-6 and 1 otherwise. A usage error returns 2,
    // so the three outcomes stay distinct.
    return worst <= kTolerance ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
    {
        std::fprintf(stderr, "usage: pluginrender PLUGIN OUTPUT.raw [REFERENCE.raw]\n");
        return 2;
    }
    PluginHost host;
    if (!host.load(argv[1]))
    {
        std::fprintf(stderr, "%s\n", host.error().c_str());
        return 1;
    }
    // The output is written even when a comparison follows, so a failing render can be inspected
    // or kept as a new reference.
    std::vector<float> samples = render(host);
    if (!writeRaw(argv[2], samples))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return argc == 4 ? compare(samples, argv[3]) : 0;
}

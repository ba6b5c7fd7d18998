// SinePlayer: plays sine tones, one level per channel, through a process call in host blocks.
#pragma once

#include "sinefit.h"

#include <cmath>
#include <cstdint>
#include <vector>

inline double dbfsToAmplitude(double dbfs)
{
    return std::pow(10.0, dbfs / 20.0);
}

// The tone runs on from call to call on one sample clock, so a sequence of levels is one
// continuous sine. `process` is any callable taking
// (float** inputs, float** outputs, int32_t frames).
class SinePlayer
{
public:
    SinePlayer(int channels, double rate, int32_t blockSize = 512)
        : rate(rate), blockSize(blockSize),
          input(channels, std::vector<float>(blockSize)),
          output(channels, std::vector<float>(blockSize)), inputs(channels), outputs(channels)
    {
        for (int c = 0; c < channels; c++)
        {
            inputs[c] = input[c].data();
            outputs[c] = output[c].data();
        }
    }

    // `amplitudes` holds one linear peak amplitude per channel, 0 for silence.
    template <typename Process>
    void play(Process&& process, double seconds, const std::vector<double>& amplitudes,
              double frequency = 1000.0)
    {
        int64_t frames = std::llround(seconds * rate);
        while (frames > 0)
        {
            int32_t n = frames < blockSize ? static_cast<int32_t>(frames) : blockSize;
            for (int32_t i = 0; i < n; i++)
            {
                double t = double(clock + i);
                double s = std::sin(2.0 * kTestPi * frequency * t / rate);
                for (size_t c = 0; c < input.size(); c++)
                    input[c][i] = static_cast<float>(amplitudes[c] * s);
            }
            process(inputs.data(), outputs.data(), n);
            clock += n;
            frames -= n;
        }
    }

    const double rate;
    const int32_t blockSize;
    // The last block played and what the process call made of it.
    std::vector<std::vector<float>> input, output;

private:
    std::vector<float*> inputs, outputs;
    int64_t clock = 0;
};

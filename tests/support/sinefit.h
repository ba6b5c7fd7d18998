// Sine test signals and the amplitude of a known-frequency sine in a block (least squares).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

constexpr double kTestPi = 3.14159265358979323846;

// A sine of the given amplitude at f (over the sample rate), starting at phase 0.
inline std::vector<float> makeSine(double f, double amplitude, int32_t frames)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; i++)
        x[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2.0 * kTestPi * f * i));
    return x;
}

// A sine `period` samples long, at `phase` (radians) at sample 0, rising from silence over
// `fadeIn` samples (raised cosine) instead of being switched on: a sine switched on at once
// is a step whose band-limited overshoot is a peak of its own.
inline std::vector<float> makeFadedSine(double period, double phase, double amplitude,
                                        int32_t frames, double fadeIn)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (int32_t i = 0; i < frames; i++)
    {
        const double t = static_cast<double>(i);
        const double gain = t < fadeIn ? 0.5 - 0.5 * std::cos(kTestPi * t / fadeIn) : 1.0;
        x[static_cast<size_t>(i)] =
            static_cast<float>(amplitude * gain * std::sin(2.0 * kTestPi * t / period + phase));
    }
    return x;
}

// Fits a*sin + b*cos at f (over the sample rate, phase counted from sample 0) to the samples
// first..end-1 and returns the amplitude sqrt(a^2 + b^2). Exact for a pure sine of that
// frequency whatever the window length.
inline double sineAmplitude(const std::vector<float>& x, double f, size_t first)
{
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    for (size_t i = first; i < x.size(); i++)
    {
        double w = 2.0 * kTestPi * f * static_cast<double>(i);
        double s = std::sin(w), c = std::cos(w);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += x[i] * s;
        xc += x[i] * c;
    }
    double det = ss * cc - sc * sc;
    double a = (xs * cc - xc * sc) / det;
    double b = (xc * ss - xs * sc) / det;
    return std::sqrt(a * a + b * b);
}

inline double amplitudeToDb(double a)
{
    return 20.0 * std::log10(a);
}

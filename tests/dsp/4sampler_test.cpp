// C4Sampler: response measured from its impulse response, DC gain, up- and down-sampling.
#include "4sampler.h"

#include "alloccounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// Long enough for the tail to fall below -200 dB.
constexpr int kImpulseLength = 8192;

std::vector<double> impulseResponse()
{
    C4Sampler sampler;
    std::vector<double> response(kImpulseLength);
    for (int n = 0; n < kImpulseLength; n++)
    {
        // A unit impulse at n = 0 followed by zeros, one oversampled sample per filter call.
        float in = n == 0 ? 1.f : 0.f;
        float out = 0.f;
        sampler.filter(&in, &out);
        response[n] = out;
    }
    return response;
}

// Magnitude in dB at f (in units of the oversampled rate), from the impulse response.
double responseDb(const std::vector<double>& response, double f)
{
    // Sums the impulse response against e^(-i 2π f n), the Fourier transform of the response at f;
    // f = 0.5 is the oversampled Nyquist frequency.
    std::complex<double> sum = 0.0;
    const double w = -2.0 * M_PI * f;
    for (size_t n = 0; n < response.size(); n++)
        sum += response[n] * std::polar(1.0, w * double(n));
    return 20.0 * std::log10(std::abs(sum));
}

// Lowest and highest magnitude in dB over [from, to].
std::pair<double, double> responseRange(const std::vector<double>& response, double from,
                                        double to)
{
    double lowest = 1e9, highest = -1e9;
    // Samples 1001 evenly spaced frequencies, both ends included.
    const int steps = 1000;
    for (int i = 0; i <= steps; i++)
    {
        double db = responseDb(response, from + (to - from) * i / steps);
        lowest = std::min(lowest, db);
        highest = std::max(highest, db);
    }
    return {lowest, highest};
}
} // namespace

TEST(C4Sampler, ImpulseResponseDiesAway)
{
    std::vector<double> response = impulseResponse();
    double tail = 0.0;
    for (int n = kImpulseLength - 1024; n < kImpulseLength; n++)
        tail = std::max(tail, std::fabs(response[n]));
    // 1e-10 is -200 dB in amplitude.
    EXPECT_LT(tail, 1e-10);
}

TEST(C4Sampler, ResponseAtTheCornerPoints)
{
    std::vector<double> response = impulseResponse();
    struct Point
    {
        double frequency, db, tolerance;
    };
    // Frequencies are in units of the oversampled rate, so 0.125 is the base-rate Nyquist
    // frequency, where the response is down 18 dB.
    const Point points[] = {{0.0, 0.0, 1e-6}, {0.1, 0.19, 0.01}, {0.115, -0.95, 0.01},
                            {0.125, -18.0, 0.1}, {0.15, -51.5, 0.1}};
    for (const Point& p : points)
        EXPECT_NEAR(responseDb(response, p.frequency), p.db, p.tolerance) << p.frequency;
}

TEST(C4Sampler, PassbandRippleAndStopbandRejection)
{
    std::vector<double> response = impulseResponse();
    // Passband up to 0.1 of the oversampled rate (0.4 of the base rate): ripple 0..+0.2 dB.
    auto pass = responseRange(response, 0.0, 0.1);
    EXPECT_GT(pass.first, -1e-6);
    EXPECT_LT(pass.second, 0.201);
    // Stopband from 0.2 of the oversampled rate up to its Nyquist frequency.
    EXPECT_LT(responseRange(response, 0.2, 0.5).second, -99.0);
}

TEST(C4Sampler, ConstantInputSettlesAtExactlyOne)
{
    C4Sampler sampler;
    float in = 1.f, out = 0.f;
    for (int n = 0; n < 4000; n++)
        sampler.filter(&in, &out);
    // After 4000 samples of 1 the output must equal 1 exactly, so the DC gain is 1 with no
    // rounding left.
    EXPECT_EQ(out, 1.f);
}

TEST(C4Sampler, UpsampleHoldsTheInputAndDownsampleKeepsTheLastOfFour)
{
    C4Sampler upsampler, reference;
    float signal[16];
    for (int n = 0; n < 16; n++)
        signal[n] = std::sin(0.3f * float(n));
    for (int n = 0; n < 16; n++)
    {
        float four[4], expected;
        // upsample must equal four filter calls with the input held. The reference sampler runs
        // those same four calls to produce each expected value.
        upsampler.upsample(&signal[n], four);
        for (int i = 0; i < 4; i++)
        {
            reference.filter(&signal[n], &expected);
            ASSERT_EQ(four[i], expected) << n << " " << i;
        }
    }

    C4Sampler downsampler;
    // Resets the reference so both samplers start from zero for the downsampling part.
    reference.reset();
    for (int block = 0; block < 4; block++)
    {
        float out = -1.f, expected = 0.f;
        // out starts at -1 so a downsample that writes nothing fails the comparison. The expected
        // value is the last of four filter calls over the block.
        downsampler.downsample(&signal[4 * block], &out);
        for (int i = 0; i < 4; i++)
            reference.filter(&signal[4 * block + i], &expected);
        EXPECT_EQ(out, expected) << block;
    }
}

TEST(C4Sampler, ResetClearsTheStateAndKindIsTwo)
{
    C4Sampler sampler;
    EXPECT_EQ(sampler.getKind(), 2);
    float in = 1.f, out = 0.f;
    for (int n = 0; n < 10; n++)
        sampler.filter(&in, &out);
    sampler.reset();
    in = 0.f;
    // After reset, a zero input must give exactly 0, so no trace of the ten ones remains.
    sampler.filter(&in, &out);
    EXPECT_EQ(out, 0.f);
}

TEST(C4Sampler, FilteringAllocatesNothing)
{
    C4Sampler sampler;
    float in[4] = {0.5f, -0.25f, 1.f, 0.f}, out[4];
    // Counts only allocations made during the loop, after the sampler exists.
    AllocationCounter counter;
    for (int n = 0; n < 64; n++)
    {
        sampler.filter(in, out);
        sampler.upsample(in, out);
        sampler.downsample(in, out);
    }
    EXPECT_EQ(counter.count(), 0);
}

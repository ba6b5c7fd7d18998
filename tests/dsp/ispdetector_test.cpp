// CISPDetector: true peak of sines at every frequency and phase, impulse, constants, read,
// reset, and blocks against single samples.
#include "ispdetector.h"
#include "sinefit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// How far the interpolated points may stray from the wave, as the tables are designed.
constexpr double kFlatnessDb = 0.02;

float feed(CISPDetector& detector, float x)
{
    detector.process(&x);
    return detector.readPeak();
}

// The largest reading of a sine of the given amplitude, period (in samples) and phase at
// sample 0, rising from silence over `fadeIn` samples.
double sineReading(double amplitude, double period, double phase, int32_t samples, int32_t fadeIn)
{
    CISPDetector detector;
    detector.reset();
    double largest = 0.0;
    for (float x : makeFadedSine(period, phase, amplitude, samples, fadeIn))
        largest = std::max<double>(largest, feed(detector, x));
    return largest;
}
} // namespace

// Tones just below every whole kHz: their samples, and so the interpolated points, pass
// every phase of the wave, so the reading is the largest any point gives, and only the
// interpolation's own error can take it away from the peak.
TEST(ISPDetector, SinesUpTo20KHzReadTheirPeak)
{
    for (double rate : {44100.0, 48000.0})
        for (int kHz = 1; kHz <= 20; kHz++)
        {
            const double frequency = 1000.0 * kHz - 37.0;
            const double reading =
                sineReading(0.5, rate / frequency, 0.3, int32_t(0.25 * rate), int32_t(0.01 * rate));
            EXPECT_NEAR(amplitudeToDb(reading / 0.5), 0.0, kFlatnessDb)
                << frequency << " Hz at " << rate;
        }
}

// A tone whose period is a whole number of samples shows the same few phases over and over;
// placed with its peak between two points of the 4x grid, the best any 4x meter can read
// is the wave at the nearest point (at a period of 3 samples, 16 kHz at 48 kHz, 0.30 dB
// below the peak). The reading reaches that, within the interpolation's flatness, and never
// the peak itself plus more than that.
TEST(ISPDetector, CommensurateTonesReadWhatTheFourfoldGridAllows)
{
    struct Case
    {
        double period;    // in samples
        double peakAfter; // the peak's place within a sample interval
    } cases[] = {{3.0, 0.125}, {3.0, 0.375}, {4.0, 0.125}, {4.0, 0.375}, {2.5, 0.375},
                 {6.0, 0.125}, {6.0, 0.375}, {8.0, 0.375}, {4.0, 0.5},   {6.0, 0.25}};
    for (const Case& c : cases)
    {
        const double peakTime = 100.0 + c.peakAfter;
        const double phase = kTestPi / 2.0 - 2.0 * kTestPi * peakTime / c.period;
        double allowed = 0.0;
        for (int point = 0; point < 4 * 100; point++)
            allowed = std::max(allowed,
                               std::fabs(std::sin(2.0 * kTestPi * point / 4.0 / c.period + phase)));
        const double reading = sineReading(1.0, c.period, phase, 4000, 480);
        SCOPED_TRACE(::testing::Message() << "period " << c.period << ", peak at +" << c.peakAfter);
        EXPECT_GE(amplitudeToDb(reading), amplitudeToDb(allowed) - kFlatnessDb);
        EXPECT_LE(amplitudeToDb(reading), kFlatnessDb);
    }
}

namespace
{
// A short burst of a high tone on the crest of a lower one, each under a Gaussian envelope:
// a band-limited signal, its spectrum more than 100 dB down from the detector's flat band on.
// Both terms reach their crests at t = 0 and only there, so the real peak is their two
// amplitudes added, at t = 0 exactly; the samples place it `peakAfter` of a sample interval
// after one sample, away from every point of the fourfold grid.
class BurstOnATone
{
public:
    BurstOnATone(double rate, double high, double peakAfter)
        : rate(rate), high(high), peakAfter(peakAfter)
    {
    }

    double realPeak() const { return kLowAmplitude + kBurstAmplitude; }

    // The sample that comes just before the peak; as many come after it.
    int32_t peakSample() const { return int32_t(6.0 * kLowWidth * rate); }

    // The wave `samples` (a fraction of one allowed) after sample 0.
    double at(double samples) const
    {
        const double t = (samples - peakSample() - peakAfter) / rate;
        return kLowAmplitude * envelope(t, kLowWidth) * std::cos(2.0 * kTestPi * kLow * t) +
               kBurstAmplitude * envelope(t, kBurstWidth) * std::cos(2.0 * kTestPi * high * t);
    }

    std::vector<float> samples() const
    {
        std::vector<float> x(size_t(2 * peakSample() + 1));
        for (size_t n = 0; n < x.size(); n++)
            x[n] = float(at(double(n)));
        return x;
    }

private:
    static double envelope(double t, double width)
    {
        return std::exp(-0.5 * t * t / (width * width));
    }

    static constexpr double kLow = 1000.0;
    static constexpr double kLowAmplitude = 0.4;
    static constexpr double kLowWidth = 0.01; // seconds, one standard deviation
    static constexpr double kBurstAmplitude = 0.5;
    static constexpr double kBurstWidth = 0.0001;
    double rate, high, peakAfter;
};
} // namespace

// Between its samples a band-limited wave can peak higher than any of them; the detector reads
// the wave at four points per sample, so it reads at least the wave at the best of those
// points (within the interpolation's flatness) and never more than the real peak.
TEST(ISPDetector, ABurstPeakingBetweenTheFourfoldPointsReadsNearItsRealPeak)
{
    struct Case
    {
        double rate;
        double burst; // Hz
        double peakAfter;
    } cases[] = {{44100.0, 11000.0, 0.3}, {48000.0, 13000.0, 0.625}, {96000.0, 24000.0, 0.7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz");
        const BurstOnATone wave(c.rate, c.burst, c.peakAfter);
        const std::vector<float> x = wave.samples();
        double samplePeak = 0.0;
        double gridPeak = 0.0;
        for (size_t n = 0; n < x.size(); n++)
        {
            samplePeak = std::max(samplePeak, std::fabs(double(x[n])));
            for (int quarter = 0; quarter < 4; quarter++)
                gridPeak = std::max(gridPeak, std::fabs(wave.at(double(n) + quarter / 4.0)));
        }
        ASSERT_LT(gridPeak, wave.realPeak()) << "the peak lies between the fourfold points";

        CISPDetector detector;
        detector.reset();
        std::vector<float> peaks(x.size());
        detector.processAndRead(x.data(), peaks.data(), int32_t(x.size()));
        const double reading = *std::max_element(peaks.begin(), peaks.end());
        EXPECT_GE(amplitudeToDb(reading), amplitudeToDb(gridPeak) - kFlatnessDb);
        EXPECT_LE(amplitudeToDb(reading), amplitudeToDb(wave.realPeak()) + kFlatnessDb);
        EXPECT_GT(amplitudeToDb(reading), amplitudeToDb(samplePeak) + 0.4)
            << "the samples alone peak at " << samplePeak;
    }
}

// A sine at a quarter of the sample rate sampled at +-45 degrees: every sample is +-0.7071,
// the wave's peaks lie half-way between them.
TEST(ISPDetector, QuarterRateSineBetweenItsSamplesReadsItsPeakOnceTheHistoryIsFull)
{
    CISPDetector detector;
    detector.reset();
    const int32_t full = 2 * detector.getLatency() + 2;
    for (int32_t i = 0; i < full + 64; i++)
    {
        float x = static_cast<float>(std::sin(kTestPi / 2.0 * i + kTestPi / 4.0));
        detector.process(&x);
        if (i == full)
            detector.readPeak();
    }
    EXPECT_NEAR(detector.readPeak(), 1.0, 0.003) << "every sample is +-0.7071, the peak 1";
}

// A unit sample reaches the examined place after getLatency() samples and reads exactly 1
// there; before and after, the points around it follow the band-limited pulse
// sin(pi t) / (pi t) that a perfect interpolator would draw through it.
TEST(ISPDetector, ImpulseReadsAsTheBandLimitedPulseThroughIt)
{
    CISPDetector detector;
    detector.reset();
    const int32_t latency = detector.getLatency();
    for (int32_t n = 0; n < 3 * latency; n++)
    {
        const float reading = feed(detector, n == 0 ? 1.f : 0.f);
        double pulse = 0.0;
        for (int quarter = 0; quarter < 4; quarter++)
        {
            const double t = n - latency - quarter / 4.0;
            pulse =
                std::max(pulse, t == 0.0 ? 1.0 : std::fabs(std::sin(kTestPi * t) / (kTestPi * t)));
        }
        if (n == latency)
            EXPECT_EQ(reading, 1.f);
        else if (n > 2 * latency + 1)
            EXPECT_EQ(reading, 0.f) << "the unit sample has left the history at " << n;
        else
            EXPECT_NEAR(reading, pulse, 0.02) << "sample " << n;
    }
}

TEST(ISPDetector, ConstantPassesWithUnityGain)
{
    for (float level : {0.5f, -0.25f, 1.f})
    {
        CISPDetector detector;
        detector.reset();
        for (int32_t n = 0; n < 2 * detector.getLatency() + 2; n++)
            feed(detector, level);
        EXPECT_NEAR(feed(detector, level), std::fabs(level), 1e-6 * std::fabs(level)) << level;
    }
}

TEST(ISPDetector, ReadEmptiesTheMaximumAndResetClearsTheHistory)
{
    CISPDetector detector;
    detector.reset();
    float x = -0.5f;
    detector.process(&x);
    x = 0.f;
    for (int32_t i = 0; i < detector.getLatency(); i++)
        detector.process(&x);
    EXPECT_FLOAT_EQ(detector.readPeak(), 0.5f) << "maximum kept until read";
    EXPECT_FLOAT_EQ(detector.readPeak(), 0.f);

    feed(detector, 0.9f);
    detector.reset();
    EXPECT_EQ(feed(detector, 0.f), 0.f) << "nothing of before the reset remains";
}

TEST(ISPDetector, ManySamplesAtOnceGiveExactlyTheReadingsOfOneAtATime)
{
    std::vector<float> signal(1000);
    uint32_t noise = 7;
    for (size_t i = 0; i < signal.size(); i++)
    {
        noise = noise * 1664525u + 1013904223u;
        signal[i] = std::sin(0.9f * float(i)) + float(noise >> 8) / 16777216.f - 0.5f;
    }
    CISPDetector single, block;
    single.reset();
    block.reset();
    std::vector<float> expected(signal.size()), peaks(signal.size());
    for (size_t i = 0; i < signal.size(); i++)
    {
        float x = signal[i];
        single.process(&x);
        expected[i] = single.readPeak();
    }
    // Calls of many sizes, across the detector's internal chunks.
    size_t done = 0;
    for (int32_t count : {1, 5, 64, 65, 130, 11, 200, 524})
    {
        block.processAndRead(&signal[done], &peaks[done], count);
        done += size_t(count);
    }
    ASSERT_EQ(done, signal.size());
    EXPECT_EQ(peaks, expected);
    EXPECT_EQ(block.readPeak(), 0.f) << "everything was read";
}

// CQuantizer: pass-through when off, output levels, dither range, noise-shaping spectrum.
#include "quantizer.h"

#include "alloccounter.h"
#include "blocknoisestate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
// This is the FFT length, so each bin is rate/4096 wide, e.g. about 10.77 Hz at 44100.
constexpr int kSegment = 4096;

// In-place radix-2 transform, so the size must be a power of two: a bit-reversal reordering
// followed by butterfly passes of doubling length.
void fft(std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();
    // j tracks the bit-reversed value of i: the inner loop adds one to j starting from its top
    // bit, so each pair is swapped once, when i < j.
    for (size_t i = 1, j = 0; i < n; i++)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        // The negative exponent makes this the forward transform; w steps through the twiddle
        // factors of the current length.
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / double(length));
        for (size_t start = 0; start < n; start += length)
        {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; k++, w *= step)
            {
                std::complex<double> a = x[start + k], b = x[start + k + length / 2] * w;
                x[start + k] = a + b;
                x[start + k + length / 2] = a - b;
            }
        }
    }
}

// Averaged power spectrum (Hann-windowed segments) of the requantisation error, in steps,
// of a 16-bit quantiser fed low-level noise.
std::vector<double> errorSpectrum(float rate, float shaping, int segments = 96)
{
    CQuantizer quantizer;
    quantizer.setSampleRate(rate);
    quantizer.setWordLength(16);
    quantizer.setShaping(shaping);
    // A fixed seed makes every spectrum, and so every dB bound below, reproducible.
    std::mt19937 random(1234);
    // Noise of ±0.1 spans thousands of 16-bit steps (one step is 1/32768).
    std::uniform_real_distribution<float> noise(-0.1f, 0.1f);
    std::vector<double> error(size_t(segments) * kSegment);
    double mean = 0.0;
    for (double& e : error)
    {
        float x = noise(random), y = x;
        quantizer.process(&y);
        // Scaling by 32768 expresses the error in 16-bit steps.
        e = (double(y) - double(x)) * 32768.0;
        // The mean is removed later because the floor quantiser sits about half a step low, which
        // would otherwise put a large peak in bin 0.
        mean += e / double(error.size());
    }
    std::vector<double> power(kSegment / 2, 0.0);
    std::vector<std::complex<double>> segment(kSegment);
    for (int s = 0; s < segments; s++)
    {
        for (int n = 0; n < kSegment; n++)
        {
            // Hann window; its mean square of 3/8 is what whitePower uses.
            double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * n / kSegment);
            segment[n] = (error[size_t(s) * kSegment + n] - mean) * window;
        }
        fft(segment);
        for (int k = 0; k < kSegment / 2; k++)
            power[k] += std::norm(segment[k]);
    }
    return power;
}

// Mean power per bin over [from, to) Hz, in dB relative to reference.
double bandDb(const std::vector<double>& power, double reference, float rate, double from,
              double to)
{
    // The first bin is rounded up and the last is cut off. At 44100 Hz, 50 to 1000 Hz gives bins 5
    // to 91 (4.64 becomes 5 and 92.88 becomes 92), so 87 bins.
    int first = int(std::ceil(from / rate * kSegment)), last = int(to / rate * kSegment);
    double sum = 0.0;
    for (int k = first; k < last && k < kSegment / 2; k++)
        sum += power[k];
    return 10.0 * std::log10(sum / (last - first) / reference);
}

// Power per bin of white noise of variance 1 through the Hann window, summed over segments.
double whitePower(int segments = 96)
{
    // White noise of variance 1 has, per bin, the windowed sum of w[n]^2, which is 3/8 * 4096;
    // over 96 segments that is 147456.
    return 3.0 / 8.0 * kSegment * segments;
}

// Mean power per bin above the two bins that the removed offset may touch.
double mean(const std::vector<double>& power)
{
    double sum = 0.0;
    // Bins 0 and 1 are skipped because the Hann window spreads what is left at DC into bin 1 as
    // well.
    for (size_t k = 2; k < power.size(); k++)
        sum += power[k];
    return sum / double(power.size() - 2);
}

std::vector<float> quantise(CQuantizer& quantizer, const std::vector<float>& input)
{
    std::vector<float> output(input);
    for (float& x : output)
        quantizer.process(&x);
    return output;
}

std::vector<float> testSignal(int length)
{
    std::vector<float> signal(length);
    for (int n = 0; n < length; n++)
        signal[n] = 0.6f * std::sin(0.013f * float(n)) + 0.3f * std::sin(0.41f * float(n));
    return signal;
}
} // namespace

TEST(CQuantizer, NewQuantizerPassesSamplesAndDrawsNoNoise)
{
    BlockNoiseState noise;
    CQuantizer quantizer;
    std::vector<float> input = testSignal(500);
    // Comparing noise.get() before and after shows that processing with no word length set leaves
    // the shared noise state untouched.
    const uint32_t before = noise.get();
    EXPECT_EQ(quantise(quantizer, input), input);
    EXPECT_EQ(noise.get(), before);
    quantizer.setWordLength(16);
    // Setting 16 bits and then 0 must bring back exact pass-through.
    quantizer.setWordLength(0);
    EXPECT_EQ(quantise(quantizer, input), input);
    EXPECT_EQ(noise.get(), before);
}

TEST(CQuantizer, OutputsLieOnTheStepsOfTheWordLength)
{
    struct Case
    {
        int8_t bits;
        double steps;
    };
    // steps is 2^(bits-1) from 2 bits up, e.g. 3 bits gives 4 and 24 bits gives 8388608; at 1 and
    // 2 bits every output must be a whole number.
    const Case cases[] = {{16, 32768.0}, {8, 128.0}, {3, 4.0}, {2, 1.0}, {1, 1.0},
                          {24, 8388608.0}, {31, 1073741824.0}};
    std::vector<float> input = testSignal(2000);
    for (float shaping : {0.f, 1.f})
        for (const Case& c : cases)
        {
            CQuantizer quantizer;
            quantizer.setWordLength(c.bits);
            quantizer.setShaping(shaping);
            std::vector<float> output = quantise(quantizer, input);
            for (size_t n = 0; n < output.size(); n++)
            {
                double level = double(output[n]) * c.steps;
                // A level equal to its own floor means the output lies exactly on a step.
                ASSERT_EQ(level, std::floor(level)) << int(c.bits) << " bits, sample " << n;
            }
        }
}

TEST(CQuantizer, WordLengthsAboveThirtyOneActAsThirtyOne)
{
    BlockNoiseState noise;
    std::vector<float> input = testSignal(1000);
    CQuantizer reference, longer;
    reference.setWordLength(31);
    longer.setWordLength(40);
    // Both runs start from seed 77, so their dither draws match and any difference comes from the
    // word length alone.
    noise.set(77);
    std::vector<float> expected = quantise(reference, input);
    noise.set(77);
    EXPECT_EQ(quantise(longer, input), expected);
    for (size_t n = 0; n < input.size(); n++)
        ASSERT_NEAR(expected[n], input[n], 1e-7f) << n;
}

TEST(CQuantizer, ConstantInputComesOutOnTheTwoLevelsAroundItHalfAStepLower)
{
    // The floor with rectangular dither puts x on the level below or above x - 1/2 step, in
    // proportion: the output averages half a step below the input.
    struct Case
    {
        double offset;
        int lower;
        double shareOfUpper;
    };
    // Worked cases: offset 0.25 gives x - 1/2 = 999.75 steps, so the level is 999 or 1000 and 1000
    // comes up 75% of the time; offset 0.75 gives 1000.25, so 1000 or 1001 with 25%; offset 0
    // gives 999.5, so 50%.
    const Case cases[] = {{0.25, 999, 0.75}, {0.75, 1000, 0.25}, {0.0, 999, 0.5}};
    for (const Case& c : cases)
    {
        CQuantizer quantizer;
        quantizer.setWordLength(16);
        const float x = float((1000.0 + c.offset) / 32768.0);
        int upper = 0;
        const int count = 20000;
        for (int n = 0; n < count; n++)
        {
            float y = x;
            quantizer.process(&y);
            // lround absorbs float rounding in y * 32768 before the level is compared as an
            // integer.
            const int level = int(std::lround(double(y) * 32768.0));
            ASSERT_TRUE(level == c.lower || level == c.lower + 1) << c.offset << ": " << level;
            upper += level == c.lower + 1;
        }
        // The binomial spread over 20000 draws is about 0.0035, so 0.015 is roughly four standard
        // deviations.
        EXPECT_NEAR(double(upper) / count, c.shareOfUpper, 0.015) << c.offset;
    }
}

TEST(CQuantizer, UnshapedErrorIsWhiteWithTheRectangularDitherPower)
{
    std::vector<double> power = errorSpectrum(44100.f, 0.f);
    // Non-subtractive rectangular dither: quantisation plus dither, 1/6 step^2 on average.
    const double white = mean(power);
    // 1/6 is the sum of 1/12 for the quantisation and 1/12 for dither one step wide.
    EXPECT_NEAR(white / whitePower(), 1.0 / 6.0, 0.004);
    // Every 1 kHz band must lie within 0.4 dB of the mean, i.e. flat; starting at 50 Hz keeps the
    // bins next to DC out.
    for (double f = 0.0; f < 22000.0; f += 1000.0)
        EXPECT_NEAR(bandDb(power, white, 44100.f, std::max(f, 50.0), f + 1000.0), 0.0, 0.4)
            << f << " Hz";
}

TEST(CQuantizer, ShapingPushesTheNoiseAbove15kHzAt44100)
{
    const float rate = 44100.f;
    const double white = mean(errorSpectrum(rate, 0.f));
    std::vector<double> shaped = errorSpectrum(rate, 1.f);
    // Using the unshaped level as the reference makes each dB value the gain that shaping adds to
    // that band.
    EXPECT_NEAR(bandDb(shaped, white, rate, 50.0, 1000.0), -9.4, 0.4);
    for (double f = 0.0; f < 10000.0; f += 1000.0)
        EXPECT_LT(bandDb(shaped, white, rate, std::max(f, 50.0), f + 1000.0), -9.0) << f;
    EXPECT_GT(bandDb(shaped, white, rate, 18000.0, 22000.0), 20.0);
    EXPECT_LT(bandDb(shaped, white, rate, 18000.0, 22000.0), 23.0);
    for (double f = 18000.0; f < 22000.0; f += 1000.0)
    {
        EXPECT_GT(bandDb(shaped, white, rate, f, f + 1000.0), 19.5) << f;
        EXPECT_LT(bandDb(shaped, white, rate, f, f + 1000.0), 25.0) << f;
    }
}

TEST(CQuantizer, ShapingLiftsTheLowsBelow40kHz)
{
    const float rate = 32000.f;
    const double white = mean(errorSpectrum(rate, 0.f));
    std::vector<double> shaped = errorSpectrum(rate, 1.f);
    // About +19 dB at DC, falling to about -0.9 dB above 5 kHz.
    EXPECT_NEAR(bandDb(shaped, white, rate, 15.0, 40.0), 18.3, 0.7);
    for (double f = 5000.0; f < 16000.0; f += 1000.0)
        EXPECT_NEAR(bandDb(shaped, white, rate, f, f + 1000.0), -0.9, 0.4) << f;
}

TEST(CQuantizer, TheHighShelfStartsAt40kHz)
{
    struct Case
    {
        float rate;
        bool highShelf;
    };
    const Case cases[] = {{40000.f, true}, {39999.f, false}, {8000.f, false}, {1e6f, true}};
    for (const Case& c : cases)
    {
        // This mirrors the quantiser's rate clamp, so bands are placed at the rate actually
        // stored: 8000 becomes 22050 and 1e6 becomes 192000.
        const float rate = std::min(192000.f, std::max(22050.f, c.rate));
        // 24 segments are enough here because only the difference top - low is checked, which is
        // also why the reference is 1.0.
        std::vector<double> shaped = errorSpectrum(c.rate, 1.f, 24);
        const double top = bandDb(shaped, 1.0, rate, 0.45 * rate, 0.48 * rate);
        const double low = bandDb(shaped, 1.0, rate, 50.0, 150.0);
        // The shelf lifts one end well above the other.
        EXPECT_GT(std::fabs(top - low), 10.0) << c.rate;
        EXPECT_EQ(top > low, c.highShelf) << c.rate << " Hz: top " << top << ", low " << low;
    }
}

TEST(CQuantizer, SettingsClearTheFeedbackOnlyWhenTheyChange)
{
    BlockNoiseState noise;
    std::vector<float> input = testSignal(300);
    struct Shaped : CQuantizer
    {
        Shaped()
        {
            setWordLength(12);
            setShaping(1.f);
        }
    };

    // Unchanged settings keep the running feedback: the output matches an undisturbed run.
    Shaped undisturbed, repeated;
    noise.set(5);
    quantise(undisturbed, input);
    // The second pass over the input is compared, so the feedback has been running for a full pass
    // before it.
    std::vector<float> expected = quantise(undisturbed, input);
    noise.set(5);
    quantise(repeated, input);
    // These setters receive the values already held (44100 included), which must not disturb the
    // feedback.
    repeated.setWordLength(12);
    repeated.setShaping(1.f);
    repeated.setSampleRate(44100.f);
    EXPECT_EQ(quantise(repeated, input), expected);

    // A change and back clears it: the output matches a new quantiser's.
    Shaped fresh;
    // Recording the noise state lets each changed run below draw the same dither as this fresh
    // quantiser.
    const uint32_t draws = noise.get();
    std::vector<float> cleared = quantise(fresh, input);
    // Each change goes away and then back, so the final settings match the fresh ones and only a
    // cleared feedback can explain identical output.
    void (*const changes[])(CQuantizer&) = {
        [](CQuantizer& q) { q.setWordLength(11); q.setWordLength(12); },
        [](CQuantizer& q) { q.setShaping(0.5f); q.setShaping(1.f); },
        [](CQuantizer& q) { q.setSampleRate(48000.f); q.setSampleRate(44100.f); }};
    for (auto change : changes)
    {
        // One more pass loads the feedback before each change.
        quantise(repeated, input);
        change(repeated);
        noise.set(draws);
        EXPECT_EQ(quantise(repeated, input), cleared);
    }
}

TEST(CQuantizer, ProcessingAllocatesNothing)
{
    CQuantizer quantizer;
    quantizer.setWordLength(16);
    quantizer.setShaping(1.f);
    std::vector<float> input = testSignal(1000);
    // The counter is created only after the settings and the test signal are in place.
    AllocationCounter counter;
    for (float x : input)
        quantizer.process(&x);
    EXPECT_EQ(counter.count(), 0);
}


// COrvalis: blocks, read-outs, counting, gating, range, true peak, requests, robustness.
#include "orvalis.h"
#include "sineplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Used as a channel's level in play() for a channel that is meant to carry no tone at all.
constexpr double kSilent = -std::numeric_limits<double>::infinity();
// The read-out every counted value gives before it has anything to show, and again after a reset
// or a sample rate change, as the tests below expect.
constexpr float kNoValue = -160.f;

// Derives from the engine only to make its protected loudnessToBin callable from the LoudnessToBin
// test; the inherited constructors keep the channel count argument.
class Engine : public COrvalis
{
public:
    using COrvalis::COrvalis;
    using COrvalis::loudnessToBin;
};

// An engine at a sample rate with a player of tones into it.
struct Meter
{
    // The channel count is narrowed to int8_t for the engine, and the player gets the same count
    // and rate, so both agree on how many buffers one call carries.
    Meter(int channels, float rate) : engine(static_cast<int8_t>(channels)), player(channels, rate)
    {
        // Set before anything is played, so the first block already has the rate's length.
        engine.setSampleRate(rate);
    }

    // Levels in dBFS (sine peak), one per channel.
    void play(double seconds, const std::vector<double>& dbfs, double frequency = 1000.0)
    {
        // Levels are given in dBFS of the sine's peak and turned into linear amplitudes for the
        // player, one per channel in channel order.
        std::vector<double> amplitudes;
        for (double level : dbfs)
            amplitudes.push_back(dbfsToAmplitude(level));
        // The player decides how the seconds are split into calls; each call is forwarded
        // unchanged into processReplacing with the player's own input and output buffers.
        player.play([this](float** in, float** out, int32_t n) { engine.processReplacing(in, out, n); },
                    seconds, amplitudes, frequency);
    }

    // Gives exactly two levels, so it is meant for the two-channel meters.
    void playStereo(double seconds, double dbfs) { play(seconds, {dbfs, dbfs}); }

    // One measurement block in seconds, the figure getSecondsPerBlock reports in the counting
    // test.
    double blockSeconds() const { return 0.1; }

    Engine engine;
    SinePlayer player;
};

// Every channel pointer, input and output alike, points at one shared zero buffer; since the
// engine passes audio through unchanged, the buffer stays zero however many channels read or write
// it.
void feedSilence(COrvalis& engine, int32_t frames, int channels = 2)
{
    std::vector<float> zeros(static_cast<size_t>(frames));
    std::vector<float*> buffers(static_cast<size_t>(channels), zeros.data());
    engine.processReplacing(buffers.data(), buffers.data(), frames);
}

// Linear peak to dB, e.g. 0.5 gives -6.02 dBTP and the 1e-8 floor gives -160; zero would give
// minus infinity.
double dbtp(float linear)
{
    return 20.0 * std::log10(linear);
}
} // namespace

// A block is a tenth of a second of frames, e.g. 4800 at 48 kHz; one frame short of it sets no
// flag, the last frame sets it.
TEST(Orvalis, BlockLengthIsATenthOfASecondOfSamples)
{
    struct Case
    {
        float rate;
        int32_t length;
    } cases[] = {{22050.f, 2205}, {44100.f, 4410}, {48000.f, 4800}, {96000.f, 9600},
                 {192000.f, 19200}, {8000.f, 2205}};
    for (const Case& c : cases)
    {
        COrvalis engine(2);
        engine.setSampleRate(c.rate);
        feedSilence(engine, c.length - 1);
        EXPECT_FALSE(engine.takeNewData()) << c.rate;
        feedSilence(engine, 1);
        EXPECT_TRUE(engine.takeNewData()) << c.rate;
        EXPECT_FALSE(engine.takeNewData()) << "taking clears the flag";
    }
}

// The sine's mean square is half its peak squared, 3 dB below -20 dBFS; at 997 Hz the weighting
// and the standard's -0.691 offset roughly cancel, giving -23. Channels 4 and 5 of six are
// weighted by 1.41, about +1.5 dB, hence -21.51. The 0.4 s fills the four blocks of the momentary
// window.
TEST(Orvalis, SineOf997HzAtMinus20DbfsReadsMinus23PerWeightedChannel)
{
    struct Case
    {
        int channels;
        int channel;
        double expected;
        double tolerance;
    } cases[] = {{2, 0, -23.0, 0.01}, {6, 0, -23.0, 0.01}, {6, 2, -23.0, 0.01},
                 {6, 4, -21.51, 0.01}, {6, 5, -21.51, 0.01}};
    for (const Case& c : cases)
    {
        Meter meter(c.channels, 48000.f);
        std::vector<double> levels(static_cast<size_t>(c.channels), kSilent);
        levels[static_cast<size_t>(c.channel)] = -20.0;
        meter.play(0.4, levels, 997.0);
        EXPECT_NEAR(meter.engine.getMomentary(), c.expected, c.tolerance)
            << c.channels << " channels, tone on " << c.channel;
    }
}

TEST(Orvalis, LowFrequencyEffectsChannelIsNotMeasured)
{
    // Channel 3 of six is the low-frequency effects channel; it carries a full-scale tone, all
    // others silence.
    Meter meter(6, 48000.f);
    meter.play(1.0, {kSilent, kSilent, kSilent, 0.0, kSilent, kSilent}, 997.0);
    EXPECT_LT(meter.engine.getMomentary(), -100.f);
    EXPECT_GT(meter.engine.getMaxTruePeak(), 0.9f) << "its true peak is still measured";
}

// The integrated value needs the four blocks of a 400 ms window, so it appears at block 4; the
// loudness range needs short-term values over 3 s, so it appears at block 30. Each block adds one
// history entry equal to the short-term value at that moment.
TEST(Orvalis, CountedValuesAppearFromTheFourthAndThirtiethBlock)
{
    Meter meter(2, 48000.f);
    for (float value : {meter.engine.getMomentary(), meter.engine.getShortTerm(),
                        meter.engine.getIntegrated(), meter.engine.getLoudnessRange(),
                        meter.engine.getRangeLow(), meter.engine.getRangeHigh(),
                        meter.engine.getMaxMomentary(), meter.engine.getMaxShortTerm()})
        EXPECT_EQ(value, kNoValue);
    EXPECT_EQ(meter.engine.getHistoryLength(), 0);
    EXPECT_EQ(meter.engine.getElapsedTime(), 0.f);
    EXPECT_EQ(meter.engine.getSecondsPerBlock(), 0.1f);

    for (int block = 1; block <= 30; block++)
    {
        meter.playStereo(0.1, -23.0);
        EXPECT_EQ(meter.engine.getHistoryLength(), block);
        EXPECT_EQ(meter.engine.getHistory()[block - 1].load(), meter.engine.getShortTerm());
        EXPECT_EQ(meter.engine.getIntegrated() == kNoValue, block < 4) << "block " << block;
        EXPECT_EQ(meter.engine.getLoudnessRange() == kNoValue, block < 30) << "block " << block;
    }
    EXPECT_FLOAT_EQ(meter.engine.getElapsedTime(), 3.f);
    EXPECT_NEAR(meter.engine.getIntegrated(), -23.0, 0.05);
    EXPECT_FALSE(meter.engine.isBelowAbsoluteGate());
    EXPECT_FALSE(meter.engine.isBelowRelativeGate());
}

// With host sync on and the host stopped, the momentary value still follows the audio, but no time
// is counted and no integrated value builds up until setHostPlaying(true).
TEST(Orvalis, HostSyncCountsOnlyWhileTheHostPlays)
{
    Meter meter(2, 48000.f);
    meter.engine.setHostSync(true);
    meter.playStereo(1.0, -23.0);
    EXPECT_NEAR(meter.engine.getMomentary(), -23.0, 0.05) << "momentary follows the audio";
    EXPECT_EQ(meter.engine.getElapsedTime(), 0.f);
    EXPECT_EQ(meter.engine.getIntegrated(), kNoValue);

    meter.engine.setHostPlaying(true);
    meter.playStereo(1.0, -23.0);
    EXPECT_FLOAT_EQ(meter.engine.getElapsedTime(), 1.f);
    EXPECT_NEAR(meter.engine.getIntegrated(), -23.0, 0.05);
}

// Five seconds at 0.1 s per block give 50 history entries. While stopped the -33 dB audio moves
// only the momentary value; on resuming, nothing is reset, and the new -33 dB blocks lie above the
// relative gate, so they pull the integrated value below -25.
TEST(Orvalis, StoppedMeasurementFreezesCountedValuesAndContinuesWithoutReset)
{
    Meter meter(2, 48000.f);
    meter.playStereo(5.0, -23.0);
    meter.engine.setRunning(false);
    meter.playStereo(5.0, -33.0);
    EXPECT_FLOAT_EQ(meter.engine.getElapsedTime(), 5.f);
    EXPECT_NEAR(meter.engine.getIntegrated(), -23.0, 0.05);
    EXPECT_NEAR(meter.engine.getMomentary(), -33.0, 0.05);
    EXPECT_EQ(meter.engine.getHistoryLength(), 50);

    meter.engine.setRunning(true);
    meter.playStereo(5.0, -33.0);
    EXPECT_FLOAT_EQ(meter.engine.getElapsedTime(), 10.f);
    EXPECT_LT(meter.engine.getIntegrated(), -25.f);
}

// 2400 frames is half a 4800-frame block at 48 kHz. Because the switch restarts the block, the
// flag comes only 4800 frames after it, not after the 2400 that would finish the old block; the
// repeated call at the same point leaves that unchanged.
TEST(Orvalis, SwitchingMeasurementStartsTheBlockUnderWayAfresh)
{
    COrvalis engine(2);
    engine.setSampleRate(48000.f);
    feedSilence(engine, 2400);
    engine.setRunning(false);
    engine.setRunning(false);
    feedSilence(engine, 4799);
    EXPECT_FALSE(engine.takeNewData());
    feedSilence(engine, 1);
    EXPECT_TRUE(engine.takeNewData());
}

// Asking for 8 active channels of a 6-channel engine measures all 6; -6 dBFS is a peak near 0.5.
// Channels outside the active count, indices out of range, a negative count and true peak switched
// off all read the 1e-8 floor.
TEST(Orvalis, ActiveChannelsAreLimitedAndTruePeakReadOutsFollowThem)
{
    Meter meter(6, 48000.f);
    meter.engine.setActiveChannels(8);
    meter.play(0.5, std::vector<double>(6, -6.0));
    EXPECT_GT(meter.engine.getTruePeakHold(5), 0.4f) << "8 channels measure all 6";

    meter.engine.setActiveChannels(2);
    EXPECT_EQ(meter.engine.getTruePeakHold(3), 1e-8f);
    EXPECT_EQ(meter.engine.getTruePeakLevel(3), 1e-8f);
    for (int channel : {-1, 6, 1000})
        EXPECT_EQ(meter.engine.getTruePeakHold(channel), 1e-8f) << channel;
    EXPECT_GT(meter.engine.getTruePeakLevel(1), 0.4f);

    meter.engine.setActiveChannels(-3);
    EXPECT_EQ(meter.engine.getMaxTruePeak(), 1e-8f) << "no channel measured";

    meter.engine.setTruePeak(false);
    meter.engine.setActiveChannels(6);
    EXPECT_EQ(meter.engine.getMaxTruePeak(), 1e-8f);
    EXPECT_EQ(meter.engine.getTruePeakHold(0), 1e-8f);
}

// Only two of six channels are measured, yet all six must come out byte for byte as they went in,
// NaN, minus infinity and a tiny denormal-range value included; memcmp is used since NaN never
// compares equal as a float.
TEST(Orvalis, EveryChannelPassesThroughBitIdentical)
{
    COrvalis engine(6);
    engine.setActiveChannels(2);
    std::vector<std::vector<float>> in(6, std::vector<float>(300)), out(6, std::vector<float>(300));
    float* inputs[6];
    float* outputs[6];
    for (int c = 0; c < 6; c++)
    {
        for (int i = 0; i < 300; i++)
            in[c][i] = std::sin(0.01f * float(i * (c + 1))) * 0.9f;
        in[c][7] = std::numeric_limits<float>::quiet_NaN();
        in[c][8] = -std::numeric_limits<float>::infinity();
        in[c][9] = 1e-30f;
        inputs[c] = in[c].data();
        outputs[c] = out[c].data();
    }
    engine.processReplacing(inputs, outputs, 300);
    for (int c = 0; c < 6; c++)
        EXPECT_EQ(std::memcmp(in[c].data(), out[c].data(), 300 * sizeof(float)), 0) << c;
}

// A NaN or infinite sample is measured as silence: it neither poisons the meter nor
// reaches the histograms; the read-outs match the same signal with zeros in its place.
TEST(Orvalis, NonFiniteSamplesAreMeasuredAsSilence)
{
    // 480 frames is exactly ten periods of 1 kHz at 48 kHz, so restarting the sine at phase 0 in
    // every call keeps it continuous; 500 calls make 5 s, enough blocks for a loudness range.
    const float rate = 48000.f;
    const int32_t frames = 480;
    COrvalis poisoned(2), clean(2);
    poisoned.setSampleRate(rate);
    clean.setSampleRate(rate);
    std::vector<float> bad(frames), good(frames);
    for (int block = 0; block < 500; block++)
    {
        for (int32_t i = 0; i < frames; i++)
            good[i] = bad[i] = 0.1f * std::sin(2.f * 3.14159265f * 1000.f * float(i) / rate);
        // Ten of the 500 calls (7, 57, 107 and so on) put NaN and both infinities into three
        // samples; the clean engine gets zeros in their place.
        if (block % 50 == 7)
        {
            bad[3] = std::numeric_limits<float>::quiet_NaN();
            bad[4] = std::numeric_limits<float>::infinity();
            bad[5] = -std::numeric_limits<float>::infinity();
            good[3] = good[4] = good[5] = 0.f;
        }
        float* badChannels[] = {bad.data(), bad.data()};
        float* goodChannels[] = {good.data(), good.data()};
        // Both engines write their pass-through into this one scratch buffer; it is never checked.
        std::vector<float> out(frames);
        float* outs[] = {out.data(), out.data()};
        poisoned.processReplacing(badChannels, outs, frames);
        clean.processReplacing(goodChannels, outs, frames);
    }
    EXPECT_NEAR(poisoned.getIntegrated(), clean.getIntegrated(), 1e-4);
    EXPECT_NEAR(poisoned.getMomentary(), clean.getMomentary(), 1e-4);
    EXPECT_NEAR(poisoned.getLoudnessRange(), clean.getLoudnessRange(), 1e-4);
    EXPECT_EQ(poisoned.getMaxTruePeak(), clean.getMaxTruePeak());
    EXPECT_TRUE(std::isfinite(poisoned.getTruePeakLevel(0)));
}

// requestReset only marks the reset; the read-outs keep their values until the next process call,
// where a single frame is enough to clear them all, the true peak back to its 1e-8 floor. Half a
// second afterwards, five blocks, is enough for a new integrated value.
TEST(Orvalis, RequestedResetHappensAtTheStartOfTheNextProcessCall)
{
    Meter meter(2, 48000.f);
    meter.playStereo(4.0, -23.0);
    meter.engine.requestReset();
    EXPECT_NEAR(meter.engine.getIntegrated(), -23.0, 0.05) << "nothing is cleared outside processing";

    feedSilence(meter.engine, 1);
    EXPECT_EQ(meter.engine.getIntegrated(), kNoValue);
    EXPECT_EQ(meter.engine.getMomentary(), kNoValue);
    EXPECT_EQ(meter.engine.getMaxShortTerm(), kNoValue);
    EXPECT_EQ(meter.engine.getElapsedTime(), 0.f);
    EXPECT_EQ(meter.engine.getMaxTruePeak(), 1e-8f);

    meter.playStereo(0.5, -33.0);
    EXPECT_NEAR(meter.engine.getIntegrated(), -33.0, 0.1) << "nothing of before remains";
}

// Changing the rate clears counted values at once, without waiting for a process call.
TEST(Orvalis, SampleRateChangeRestartsTheMeasurement)
{
    Meter meter(2, 44100.f);
    meter.playStereo(1.0, -23.0);
    meter.engine.setSampleRate(48000.f);
    EXPECT_EQ(meter.engine.getIntegrated(), kNoValue);
    EXPECT_EQ(meter.engine.getElapsedTime(), 0.f);
}

// -75 lies below the -70 absolute gate, so no block counts and the flag is raised. With gating off
// one more block yields the plain power mean; switching it back on must drop that figure at the
// next block.
TEST(Orvalis, GatingLeavesNothingBelowTheAbsoluteGateAndOffGivesThePowerMean)
{
    Meter meter(2, 48000.f);
    meter.playStereo(3.0, -75.0);
    EXPECT_EQ(meter.engine.getIntegrated(), kNoValue);
    EXPECT_TRUE(meter.engine.isBelowAbsoluteGate());
    EXPECT_FALSE(meter.engine.isBelowRelativeGate());

    meter.engine.setGating(false);
    meter.playStereo(0.1, -75.0);
    EXPECT_NEAR(meter.engine.getIntegrated(), -75.0, 0.1);

    // An ungated figure must not survive switching the gate back on.
    meter.engine.setGating(true);
    meter.playStereo(0.1, -75.0);
    EXPECT_EQ(meter.engine.getIntegrated(), kNoValue);
}

// The power mean of equal spans at -20 and -40 is about -23, so the relative gate sits near -33;
// the -40 blocks fall below it, leaving -20 and raising the relative flag.
TEST(Orvalis, RelativeGateLeavesOutQuietPassagesAndFlagsThem)
{
    Meter meter(2, 48000.f);
    meter.playStereo(10.0, -20.0);
    meter.playStereo(10.0, -40.0);
    EXPECT_NEAR(meter.engine.getIntegrated(), -20.0, 0.1) << "-40 lies 20 LU below the mean";
    EXPECT_TRUE(meter.engine.isBelowRelativeGate());
    EXPECT_FALSE(meter.engine.isBelowAbsoluteGate());
}

// 3 s gives the first short-term values. The range's relative gate lies 20 LU below -20, at -40,
// and the low end shows one 0.1 LU bin below it, -40.1, until the fifth value, when it reads -20
// and the range 0.
TEST(Orvalis, RangeOfTheFirstFourValuesStartsOneBinBelowTheRelativeGate)
{
    Meter meter(2, 48000.f);
    meter.playStereo(3.0, -20.0);
    EXPECT_NEAR(meter.engine.getRangeLow(), -40.1, 1e-3) << "10 % of 1 rounds to no value";
    EXPECT_NEAR(meter.engine.getRangeHigh(), -20.0, 1e-3);
    meter.playStereo(0.4, -20.0);
    EXPECT_NEAR(meter.engine.getRangeLow(), -20.0, 1e-3) << "from the 5th value on";
    EXPECT_NEAR(meter.engine.getLoudnessRange(), 0.0, 1e-3);
}

// The cases fit bin = (loudness + 100) * 10 rounded to the nearest step and clamped to 0..1200,
// e.g. -23.06 gives 769.4, bin 769, and -99.94 gives 0.6, bin 1; minus infinity and NaN land in
// bin 0, plus infinity in 1200.
TEST(Orvalis, LoudnessToBin)
{
    Engine engine(2);
    struct Case
    {
        float loudness;
        int32_t bin;
    } cases[] = {{-23.f, 770},
                 {-23.05f, 770},
                 {-23.04f, 770},
                 {-23.06f, 769},
                 {-100.f, 0},
                 {-99.96f, 0},
                 {-99.94f, 1},
                 {-500.f, 0},
                 {19.9f, 1199},
                 {19.96f, 1200},
                 {20.f, 1200},
                 {25.f, 1200},
                 {std::numeric_limits<float>::infinity(), 1200},
                 {-std::numeric_limits<float>::infinity(), 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(engine.loudnessToBin(c.loudness), c.bin) << c.loudness;
}

// The minimum requirements of EBU Tech 3341 and 3342, generated here: 1 kHz sines, levels
// in dBFS sine peak per channel. The loudness cases run without true peak, which they do not
// measure, to keep the suite quick.
class EbuMinimumRequirements : public ::testing::TestWithParam<float>
{
protected:
    struct Segment
    {
        double seconds;
        double dbfs;
    };

    // Each call builds a fresh meter at the suite's sample rate with true peak off and plays the
    // segments in order, both channels at the segment's level.
    std::unique_ptr<Meter> playStereo(std::initializer_list<Segment> segments)
    {
        auto meter = std::make_unique<Meter>(2, GetParam());
        meter->engine.setTruePeak(false);
        for (const Segment& s : segments)
            meter->playStereo(s.seconds, s.dbfs);
        return meter;
    }

    // The true-peak cases: half a second of signal, the standard's tolerance in dB above and
    // below the expected reading, and what must be left of it.
    static constexpr double kSeconds = 0.5;
    // The test band is expected - 0.3 dB to expected + 0.1 dB.
    static constexpr double kAbove = 0.2, kBelow = 0.4, kSpare = 0.1;

    // Half a second of frames, e.g. 24000 at 48 kHz.
    int32_t frames() const { return static_cast<int32_t>(kSeconds * GetParam()); }

    std::vector<float> sine(double period, double phaseDegrees, double amplitudeDb) const
    {
        // Fades in over 10 ms of the suite's rate, 480 frames at 48 kHz.
        return makeFadedSine(period, phaseDegrees * kTestPi / 180.0,
                             dbfsToAmplitude(amplitudeDb), frames(), 0.01 * GetParam());
    }

    // A pulse every 480 samples: the sum of the 200 harmonics of that period (up to 20 kHz at
    // 48 kHz), all of them at their crest at the peak, which is therefore exactly 1.
    std::vector<float> pulses(double peakAfter) const
    {
        constexpr int kPeriod = 480;
        constexpr int kHarmonics = 200;
        std::vector<float> period(kPeriod);
        for (int i = 0; i < kPeriod; i++)
        {
            // t counts samples from the period's middle shifted by peakAfter, so the crest, where
            // every cosine is 1 and the sum is 200, falls peakAfter after sample 240.
            const double t = i - kPeriod / 2 - peakAfter;
            double sum = 0.0;
            for (int k = 1; k <= kHarmonics; k++)
                sum += std::cos(2.0 * kTestPi * k * t / kPeriod);
            period[static_cast<size_t>(i)] = static_cast<float>(sum / kHarmonics);
        }
        std::vector<float> x(static_cast<size_t>(frames()));
        for (size_t i = 0; i < x.size(); i++)
            x[i] = period[i % kPeriod];
        return x;
    }

    // Rounded to 24 bits as a file stores them, the largest value one step below 1.
    static std::vector<float> quantised(std::vector<float> x)
    {
        // 2^23 steps per unit: a sample of exactly 1 becomes 8388607/8388608 through the clamp,
        // and -1 stays -1.
        constexpr double kSteps = 8388608.0;
        for (float& sample : x)
            sample = static_cast<float>(
                std::clamp(std::nearbyint(sample * kSteps), -kSteps, kSteps - 1.0) / kSteps);
        return x;
    }

    // The largest true peak of both channels, in dBTP, each as the stereo signal x.
    double readDbtp(std::vector<float> x) const
    {
        COrvalis engine(2);
        engine.setSampleRate(GetParam());
        std::vector<float> out(x.size());
        // Fed in calls of at most 512 frames, both channels the same signal: 24000 frames make 46
        // calls of 512 and a last one of 448.
        for (size_t done = 0; done < x.size(); done += 512)
        {
            const int32_t n = static_cast<int32_t>(std::min<size_t>(512, x.size() - done));
            float* inputs[] = {x.data() + done, x.data() + done};
            float* outputs[] = {out.data() + done, out.data() + done};
            engine.processReplacing(inputs, outputs, n);
        }
        return dbtp(engine.getMaxTruePeak());
    }

    void expectInTolerance(int number, const std::vector<float>& x, double expected) const
    {
        // Each signal is read twice, as float and as 24-bit samples, and each reading must lie
        // between expected - 0.3 and expected + 0.1 dB.
        for (bool bits24 : {false, true})
        {
            const double reading = readDbtp(bits24 ? quantised(x) : x);
            SCOPED_TRACE(::testing::Message()
                         << "case " << number << (bits24 ? ", 24 bits" : ", float"));
            EXPECT_LE(reading, expected + kAbove - kSpare);
            EXPECT_GE(reading, expected - kBelow + kSpare);
        }
    }
};

// Twenty seconds fill every window, so momentary, short-term and integrated all settle on the
// tone's level.
TEST_P(EbuMinimumRequirements, Tech3341SteadyTonesReadTheirLevelOnEveryScale)
{
    for (double level : {-23.0, -33.0})
    {
        std::unique_ptr<Meter> meter = playStereo({{20.0, level}});
        EXPECT_NEAR(meter->engine.getMomentary(), level, 0.1) << "case at " << level;
        EXPECT_NEAR(meter->engine.getShortTerm(), level, 0.1) << "case at " << level;
        EXPECT_NEAR(meter->engine.getIntegrated(), level, 0.1) << "case at " << level;
    }
}

TEST_P(EbuMinimumRequirements, Tech3341GatedIntegratedLoudness)
{
    // Case 3's -36 spans fall below the relative gate; case 4 adds -72 spans below the absolute
    // gate; case 5 stays within both gates, and its power mean over 60.1 s works out to -23.0.
    EXPECT_NEAR(playStereo({{10, -36}, {60, -23}, {10, -36}})->engine.getIntegrated(), -23.0, 0.1)
        << "case 3";
    EXPECT_NEAR(playStereo({{10, -72}, {10, -36}, {60, -23}, {10, -36}, {10, -72}})
                    ->engine.getIntegrated(),
                -23.0, 0.1)
        << "case 4";
    EXPECT_NEAR(playStereo({{20, -26}, {20.1, -20}, {20, -26}})->engine.getIntegrated(), -23.0, 0.1)
        << "case 5";
}

TEST_P(EbuMinimumRequirements, Tech3341FiveOneBus)
{
    Meter meter(6, GetParam());
    meter.engine.setTruePeak(false);
    // Front channels at -28, centre at -24 and surrounds at -30 with their +1.5 dB weight add to a
    // mean square near -20 dB of peak, 3 dB lower for the sine, giving -23.
    meter.play(20.0, {-28.0, -28.0, -24.0, kSilent, -30.0, -30.0});
    EXPECT_NEAR(meter.engine.getIntegrated(), -23.0, 0.1) << "case 6";
}

// The true-peak signals of EBU Tech 3341, generated here as the sample sequences they are
// described as. Cases 15 to 19 are sines whose samples miss the peak by a known amount (the
// period in samples, the phase at the first sample); they fade in over 10 ms, since a sine
// switched on at a steep phase is a step whose band-limited overshoot is a true peak of its
// own. Cases 20 to 23 are a band-limited pulse of 0 dBTP with its peak on a sample and a
// quarter, half and three quarters of the way to the next. Each is read as 32-bit float and
// as 24-bit samples, within the standard's tolerance (+0.2, -0.4 dB) with 0.1 dB to spare.
TEST_P(EbuMinimumRequirements, Tech3341TruePeakSines)
{
    struct Case
    {
        int number;
        double periodInSamples;
        double phaseDegrees;
        double amplitudeDb;
        double expectedDbtp;
    } cases[] = {{15, 4.0, 0.0, -6.0, -6.0},
                 {16, 4.0, 45.0, -6.0, -6.0},
                 {17, 6.0, 60.0, -6.0, -6.0},
                 {18, 8.0, 67.5, -6.0, -6.0},
                 // Samples at 0 dBFS, the peak 3 dB above.
                 {19, 4.0, 45.0, 20.0 * std::log10(std::sqrt(2.0)), 3.0}};
    for (const Case& c : cases)
        expectInTolerance(c.number, sine(c.periodInSamples, c.phaseDegrees, c.amplitudeDb),
                          c.expectedDbtp);
}

TEST_P(EbuMinimumRequirements, Tech3341TruePeakPulses)
{
    const struct
    {
        int number;
        double peakAfter;
    } cases[] = {{20, 0.0}, {21, 0.25}, {22, 0.5}, {23, 0.75}};
    for (const auto& c : cases)
        expectInTolerance(c.number, pulses(c.peakAfter), 0.0);
}

TEST_P(EbuMinimumRequirements, Tech3342LoudnessRange)
{
    struct Case
    {
        int number;
        std::initializer_list<Segment> segments;
        double expected;
    } cases[] = {{1, {{20, -20}, {20, -30}}, 10.0},
                 {2, {{20, -20}, {20, -15}}, 5.0},
                 {3, {{20, -40}, {20, -20}}, 20.0},
                 {4, {{20, -50}, {20, -35}, {20, -20}, {20, -35}, {20, -50}}, 15.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(playStereo(c.segments)->engine.getLoudnessRange(), c.expected, 1.0)
            << "case " << c.number;
}

// Every parameterised case runs at 44.1 and 48 kHz, the test names ending in 44100Hz or 48000Hz.
INSTANTIATE_TEST_SUITE_P(SampleRates, EbuMinimumRequirements,
                         ::testing::Values(44100.f, 48000.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

// CEnvelope: audio delay, look-ahead window, attack and release on steps, floor, refused masks.
#include "envelope.h"

#include "alloccounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct Output
{
    std::vector<float> audio;
    std::vector<float> envelope;
};

Output run(CEnvelope& follower, const std::vector<float>& input)
{
    Output result;
    for (float x : input)
    {
        float env = 0.f;
        follower.process(&x, &env);
        result.audio.push_back(x);
        result.envelope.push_back(env);
    }
    return result;
}

std::vector<float> impulse(int length, int at, float height)
{
    std::vector<float> signal(length, 0.f);
    signal[at] = height;
    return signal;
}

int firstAbove(const std::vector<float>& values, float level)
{
    for (size_t i = 0; i < values.size(); i++)
        if (values[i] > level)
            return int(i);
    return -1;
}

// The look-ahead window in samples, found from when the envelope starts rising for a peak
// that leaves the ring mask samples after it entered.
int measuredWindow(CEnvelope& follower, int mask)
{
    const int at = 10;
    Output result = run(follower, impulse(mask + 200, at, 2.f));
    return at + mask - firstAbove(result.envelope, 1.f);
}
} // namespace

TEST(CEnvelope, DelaysTheAudioByTheMask)
{
    const int mask = 127;
    CEnvelope follower(mask);
    std::vector<float> input(400);
    for (size_t i = 0; i < input.size(); i++)
        input[i] = std::sin(0.01f * float(i)) * 3.f;
    Output result = run(follower, input);
    for (int i = 0; i < mask; i++)
        ASSERT_EQ(result.audio[i], 0.f) << i;
    for (size_t i = mask; i < input.size(); i++)
        ASSERT_EQ(result.audio[i], input[i - mask]) << i;
}

TEST(CEnvelope, LookAheadWindowFollowsRateTimeAndRing)
{
    struct Case
    {
        float rate;
        float lookAhead;
        int mask;
        int window;
    };
    const Case cases[] = {
        {44100.f, 0.0015f, 127, 66},   // trunc(66.15 + 0.5)
        {22050.f, 0.0015f, 127, 44},   // raised to the 44-sample minimum
        {8000.f, 0.0015f, 127, 44},    // the rate clamps to 22050
        {1e6f, 0.0015f, 1023, 288},    // the rate clamps to 192000
        {NAN, 0.0015f, 127, 44},       // and to 22050 when it is not a number
        {44100.f, 0.0015f, 63, 62},    // held inside the ring: mask - 1
        {44100.f, 0.01f, 1023, 441},
        {44100.f, -1.f, 127, 44},
    };
    for (const Case& c : cases)
    {
        CEnvelope follower(c.mask);
        follower.setSampleRate(c.rate);
        follower.setLookAheadTime(c.lookAhead);
        EXPECT_EQ(measuredWindow(follower, c.mask), c.window)
            << c.rate << " Hz, " << c.lookAhead << " s, mask " << c.mask;
    }
}

TEST(CEnvelope, EnvelopeCoversEachPeakWhenItLeavesTheRing)
{
    const int mask = 127, at = 20;
    const float heights[] = {1.5f, 2.f, 10.f, 1000.f};
    for (float height : heights)
    {
        CEnvelope follower(mask);
        Output result = run(follower, impulse(400, at, height));
        EXPECT_EQ(result.audio[at + mask], height);
        EXPECT_GE(result.envelope[at + mask], height) << height;
        EXPECT_LT(result.envelope[at + mask], 1.f + (height - 1.f) * 1.0106f) << height;
    }
}

TEST(CEnvelope, AttackAndReleaseOnSteps)
{
    const int mask = 255;
    const float rate = 44100.f;
    const int up = 100, down = up + int(rate);
    std::vector<float> input(down + int(rate), 0.f);
    for (int i = up; i < down; i++)
        input[i] = 2.f;

    CEnvelope follower(mask);
    Output result = run(follower, input);
    // Silence below the floor before the step reaches the window.
    for (int i = 0; i < up + mask - 66; i++)
        ASSERT_EQ(result.envelope[i], 1.f) << i;
    // Risen over the step by the time its first sample comes out.
    EXPECT_GE(result.envelope[up + mask], 2.f);
    // While the step lasts the follower closes in on it with the 40-ms attack.
    EXPECT_NEAR(result.envelope[down + mask - 100], 2.f, 0.011f);

    // After the step has left the window the envelope releases towards the floor with the
    // 0.4-s time constant: 1/e of the way after 0.4 s.
    const int released = down + mask - 66;
    const int later = released + int(0.4f * rate);
    EXPECT_NEAR((result.envelope[later] - 1.f) / (result.envelope[released + 100] - 1.f),
                std::exp(-(0.4f * rate - 100.f) / (0.4f * rate)), 0.01f);
}

TEST(CEnvelope, ShorterReleaseFallsFaster)
{
    const int mask = 127;
    std::vector<float> input(20000, 0.f);
    for (int i = 0; i < 10000; i++)
        input[i] = 3.f;
    CEnvelope slow(mask), fast(mask);
    fast.setReleaseTime(0.1f);
    Output a = run(slow, input), b = run(fast, input);
    const int later = 10000 + mask + int(0.1f * 44100.f);
    EXPECT_NEAR((b.envelope[later] - 1.f) / 2.f, std::exp(-1.f), 0.02f);
    EXPECT_GT(a.envelope[later], b.envelope[later] + 0.5f);
}

TEST(CEnvelope, InputBelowTheFloorLeavesTheEnvelopeAtTheFloor)
{
    CEnvelope follower(127);
    std::vector<float> input(1000);
    for (size_t i = 0; i < input.size(); i++)
        input[i] = 0.9f * std::sin(0.05f * float(i));
    for (float env : run(follower, input).envelope)
        ASSERT_EQ(env, 1.f);

    CEnvelope low(127);
    low.setFloor(0.1f);
    Output result = run(low, input);
    EXPECT_GT(result.envelope.back(), 0.85f);
    EXPECT_LT(result.envelope.back(), 0.92f);
}

TEST(CEnvelope, NewFloorClearsTheRingAndTheSameFloorDoesNothing)
{
    const int mask = 31;
    CEnvelope follower(mask);
    std::vector<float> ones(mask, 1.f);
    run(follower, ones);
    follower.setFloor(1.f);
    EXPECT_EQ(run(follower, {0.f}).audio[0], 1.f);

    follower.setFloor(0.5f);
    Output result = run(follower, ones);
    for (float x : result.audio)
        ASSERT_EQ(x, 0.f);
    EXPECT_EQ(result.envelope[0], 0.5f);
}

TEST(CEnvelope, RefusedMaskPassesTheAudioWithoutDelay)
{
    const int32_t refused[] = {-1, -64, 100, 48, std::numeric_limits<int32_t>::max(), 0};
    for (int32_t mask : refused)
    {
        CEnvelope follower(mask);
        std::vector<float> input = {0.5f, -2.f, 3.f, 0.f, 0.25f};
        Output result = run(follower, input);
        EXPECT_EQ(result.audio, input) << mask;
        EXPECT_GE(result.envelope[2], 1.f) << mask;
    }
}

TEST(CEnvelope, ProcessingAllocatesNothing)
{
    CEnvelope follower(255);
    AllocationCounter counter;
    for (int i = 0; i < 5000; i++)
    {
        float x = (i % 300 == 0) ? 4.f : 0.1f, env = 0.f;
        follower.process(&x, &env);
    }
    EXPECT_EQ(counter.count(), 0);
}

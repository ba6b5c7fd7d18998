// CDelay: ring sizes, clamped delays, integer and fractional taps.
#include "delay.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The ring size shows as the largest delay setDelay accepts, plus one.
int32_t ringSize(CDelay& line)
{
    int32_t kept = line.getDelay();
    line.setDelay(1 << 30);
    int32_t size = line.getDelay() + 1;
    // The kept delay is restored so probing leaves the line as it was.
    line.setDelay(kept);
    return size;
}

float ramp(int n)
{
    // Never zero, so a zero output can only come from an empty ring.
    return float(n + 1) * 0.5f;
}
} // namespace

TEST(Delay, RingHoldsTheLongestDelayRoundedUpToAPowerOfTwo)
{
    const struct
    {
        int32_t maxLength, size;
    } cases[] = {{0, 1}, {47, 64}, {63, 64}, {120, 128}, {192000, 262144}};
    for (const auto& c : cases)
    {
        CDelay line(c.maxLength);
        EXPECT_EQ(ringSize(line), c.size) << c.maxLength;
    }
}

TEST(Delay, SetDelayClampsToTheRing)
{
    CDelay line(47);
    EXPECT_EQ(line.getDelay(), 0);
    line.setDelay(100);
    // 63 is the ring of 64 minus one.
    EXPECT_EQ(line.getDelay(), 63);
    line.setDelay(-5);
    EXPECT_EQ(line.getDelay(), 0);
    line.setDelay(17);
    EXPECT_EQ(line.getDelay(), 17);
}

TEST(Delay, ZeroDelayPassesAndThreeDelaysAnImpulseByThree)
{
    CDelay line(8);
    for (int n = 0; n < 20; n++)
    {
        float x = ramp(n);
        line.process(&x);
        EXPECT_EQ(x, ramp(n));
    }
    // The line is emptied before the delay changes, so the impulse test starts from zeros.
    line.clear();
    line.setDelay(3);
    std::vector<float> out;
    for (int n = 0; n < 8; n++)
    {
        float x = n == 0 ? 1.f : 0.f;
        line.process(&x);
        out.push_back(x);
    }
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST(Delay, FractionalTapInterpolatesBetweenNeighbours)
{
    CDelay integral(16), fractional(16), quarter(16);
    for (int n = 0; n < 40; n++)
    {
        float a = ramp(n), b = ramp(n), c = ramp(n);
        // An integer tap of 5 and a fractional tap of 5.0 must give identical samples.
        integral.processAt(&a, 5);
        fractional.processFractional(&b, 5.f);
        quarter.processFractional(&c, 2.25f);
        EXPECT_EQ(a, b) << n;
        if (n >= 3)
        {
            // A tap of 2.25 weights the sample 2 back by 0.75 and the one 3 back by 0.25; from n =
            // 3 both have been written.
            EXPECT_FLOAT_EQ(c, 0.75f * ramp(n - 2) + 0.25f * ramp(n - 3)) << n;
        }
    }
}

TEST(Delay, TapsLongerThanTheRingReadModuloTheRing)
{
    CDelay line(7); // ring of 8
    for (int n = 0; n < 30; n++)
    {
        float x = ramp(n);
        // A tap of 10 on a ring of 8 reads as a tap of 2.
        line.processAt(&x, 8 + 2);
        if (n >= 2)
        {
            EXPECT_EQ(x, ramp(n - 2)) << n;
        }
    }
    float tap = -1.f;
    line.readTap(&tap, -6); // -6 is 2 modulo 8
    // After 30 writes the newest sample is ramp(29), so two back is ramp(27).
    EXPECT_EQ(tap, ramp(27));
}

TEST(Delay, ReadTapZeroIsTheSampleJustWrittenAndClearEmptiesTheRing)
{
    CDelay line(16);
    line.setDelay(4);
    for (int n = 0; n < 10; n++)
    {
        float x = ramp(n);
        line.process(&x);
        float tap = 0.f;
        // Tap 0 is the sample just written, whatever the delay is set to.
        line.readTap(&tap, 0);
        EXPECT_EQ(tap, ramp(n));
    }
    line.clear();
    // clear keeps the delay setting, and the next four outputs come from the emptied ring.
    EXPECT_EQ(line.getDelay(), 4);
    for (int n = 0; n < 4; n++)
    {
        float x = 1.f;
        line.process(&x);
        EXPECT_EQ(x, 0.f);
    }
}

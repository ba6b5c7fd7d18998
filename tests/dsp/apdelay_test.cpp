// CAPDelay: impulse responses of the all-pass loop, the pure-delay and one-sample cases.
#include "apdelay.h"

#include "impulseresponse.h"

#include <gtest/gtest.h>

#include <vector>

TEST(APDelay, ImpulseResponseOfTheLoop)
{
    CAPDelay allPass(16);
    allPass.setDelay(4);
    allPass.setCoefficient(0.6f);
    std::vector<float> h = impulseResponse(allPass, 13);
    const float expected[] = {-0.6f, 0, 0, 0, 0.64f, 0, 0, 0, 0.384f, 0, 0, 0, 0.2304f};
    for (int n = 0; n < 13; n++)
        EXPECT_NEAR(h[n], expected[n], 1e-6f) << n;
}

TEST(APDelay, ZeroCoefficientIsAPureDelay)
{
    CAPDelay allPass(16);
    allPass.setDelay(5);
    std::vector<float> h = impulseResponse(allPass, 8);
    EXPECT_EQ(h, (std::vector<float>{0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST(APDelay, DelayZeroActsAsOneSample)
{
    CAPDelay zero(4), one(4);
    one.setDelay(1);
    zero.setCoefficient(0.5f);
    one.setCoefficient(0.5f);
    EXPECT_EQ(impulseResponse(zero, 10), impulseResponse(one, 10));
}

TEST(APDelay, ShortenedLoopWrapsAfterTheNextSample)
{
    CAPDelay allPass(16);
    allPass.setDelay(8);
    for (int n = 0; n < 6; n++) // position now 6
    {
        float x = 0.f;
        allPass.process(&x);
    }
    allPass.setDelay(2);
    std::vector<float> h = impulseResponse(allPass, 4);
    // The impulse goes in at position 6, the loop then runs over positions 0 and 1.
    EXPECT_EQ(h, (std::vector<float>{0, 0, 0, 0}));
    allPass.clear();
    EXPECT_EQ(impulseResponse(allPass, 4), (std::vector<float>{0, 0, 1, 0}));
}

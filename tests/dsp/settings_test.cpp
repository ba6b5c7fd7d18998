// The blocks' setter helpers: the sample-rate clamp at its ends and for values that are not
// numbers, and store-if-changed.
#include "settings.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Settings, SampleRateClampKeepsTheSupportedRange)
{
    struct Case
    {
        float requested;
        float stored;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Finite values outside the range go to the nearer end; +infinity gives 192000, -infinity
    // gives 22050, and NaN falls to the lower end, 22050.
    const Case cases[] = {
        {8000.f, 22050.f},    {22050.f, 22050.f},   {48000.f, 48000.f},
        {192000.f, 192000.f}, {400000.f, 192000.f}, {-1.f, 22050.f},
        {infinity, 192000.f}, {-infinity, 22050.f}, {notANumber, 22050.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampSampleRate(c.requested), c.stored) << c.requested;
}

TEST(Settings, ChangeToStoresAndSaysWhetherTheValueChanged)
{
    float field = 1.f;
    // changeTo returns false for an equal value; when the value differs it stores it and returns
    // true.
    EXPECT_FALSE(changeTo(field, 1.f));
    EXPECT_TRUE(changeTo(field, 2.f));
    EXPECT_EQ(field, 2.f);
    // NaN compares unequal to every value, itself included, so storing it always counts as a
    // change.
    EXPECT_TRUE(changeTo(field, std::numeric_limits<float>::quiet_NaN()))
        << "a value that is not a number is never the one already held";
}

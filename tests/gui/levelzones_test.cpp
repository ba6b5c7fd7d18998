// Tests of CLevelZones: zones start alike, and a setter reports a change only when it made one.
#include "levelzones.h"

#include <gtest/gtest.h>

namespace
{
const CColor kRed(255, 0, 0, 255);
const CColor kGreen(0, 200, 0, 255);
} // namespace

TEST(LevelZones, ZonesStartInOneColourUpToOneLimit)
{
    // Three zones all start in kRed with limit 160. The last check shows that a negative count
    // gives an empty set rather than a failure.
    const CLevelZones zones(3, kRed, 160.f);
    ASSERT_EQ(zones.size(), 3);
    for (int8_t z = 0; z < 3; z++)
    {
        EXPECT_EQ(zones.color(z), kRed) << int(z);
        EXPECT_EQ(zones.limit(z), 160.f) << int(z);
    }
    EXPECT_EQ(CLevelZones(-2, kRed, 0.f).size(), 0);
}

TEST(LevelZones, SettersReportOnlyTheChangesTheyMake)
{
    CLevelZones zones(3, kRed, 160.f);
    // The first call changes zone 1 from 160 to -23 and returns true. The repeat finds its own
    // value and returns false.
    EXPECT_TRUE(zones.setLimit(-23.f, 1));
    EXPECT_FALSE(zones.setLimit(-23.f, 1)) << "its own value";
    EXPECT_TRUE(zones.setColor(kGreen, 2));
    EXPECT_FALSE(zones.setColor(kGreen, 2)) << "its own colour";
    // Index -1, index 3 (one past the last of three zones) and index 127 (the int8_t maximum) are
    // all out of range. Both setters must return false there, and the checks below confirm that no
    // zone was touched.
    for (int8_t beyond : {int8_t(-1), int8_t(3), int8_t(127)})
    {
        EXPECT_FALSE(zones.setLimit(0.f, beyond)) << int(beyond);
        EXPECT_FALSE(zones.setColor(kGreen, beyond)) << int(beyond);
    }
    EXPECT_EQ(zones.limit(0), 160.f);
    EXPECT_EQ(zones.limit(1), -23.f);
    EXPECT_EQ(zones.limit(2), 160.f);
    EXPECT_EQ(zones.color(1), kRed);
    EXPECT_EQ(zones.color(2), kGreen);
}

// Tests of the embedded resource tables: found by exact name, several tables, unregistering.
#include "os/embeddedresources.h"

#include <gtest/gtest.h>

namespace
{
const unsigned char kFirst[] = {1, 2, 3};
const unsigned char kSecond[] = {4};
const EmbeddedResource kTableA[] = {{"a.png", kFirst, sizeof(kFirst)}};
// "a.png.bak" only begins like "a.png", so finding "a.png" with kFirst's data shows that lookup
// matches whole names and not prefixes.
const EmbeddedResource kTableB[] = {{"b.png", kSecond, sizeof(kSecond)},
                                    {"a.png.bak", kSecond, sizeof(kSecond)}};
} // namespace

TEST(EmbeddedResources, NamesAreFoundExactlyInAnyRegisteredTable)
{
    // The count given with each table is its number of entries: one here, two for kTableB.
    EmbeddedResourceRegistration a(kTableA, 1);
    {
        EmbeddedResourceRegistration b(kTableB, 2);
        ASSERT_NE(findEmbeddedResource("a.png"), nullptr);
        EXPECT_EQ(findEmbeddedResource("a.png")->data, kFirst);
        EXPECT_EQ(findEmbeddedResource("a.png")->size, 3u);
        EXPECT_EQ(findEmbeddedResource("b.png")->data, kSecond);
        EXPECT_EQ(findEmbeddedResource("A.png"), nullptr);
        EXPECT_EQ(findEmbeddedResource("a.pn"), nullptr);
        EXPECT_EQ(findEmbeddedResource(nullptr), nullptr);
    }
    // Leaving the block destroys b, so kTableB's names are no longer found, while a's table stays
    // registered.
    EXPECT_EQ(findEmbeddedResource("b.png"), nullptr) << "gone with its registration";
    EXPECT_NE(findEmbeddedResource("a.png"), nullptr);
}

TEST(EmbeddedResources, AProgramWithoutPicturesHasAnEmptyTable)
{
    // No registration in this test names "gui.png", so the lookup finds nothing.
    EXPECT_EQ(findEmbeddedResource("gui.png"), nullptr);
}

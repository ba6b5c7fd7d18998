// Tests of CBitmap: pictures found by name among the embedded resources, and blank ones.
#include "vstgui/bitmap.h"

#include "os/embeddedresources.h"

#include <gtest/gtest.h>

TEST(Bitmap, AnEmbeddedPictureHasTheSizeOfItsPng)
{
    // back.png is an embedded resource. Its size comes from the PNG itself, and the bitmap points
    // at the embedded bytes, the same address findEmbeddedResource gives.
    CBitmap back(CResourceDescription("back.png"));
    EXPECT_EQ(back.getWidth(), 40);
    EXPECT_EQ(back.getHeight(), 30);
    EXPECT_STREQ(back.getName(), "back.png");
    ASSERT_NE(back.getPngData(), nullptr);
    EXPECT_EQ(back.getPngData(), findEmbeddedResource("back.png")->data);
}

TEST(Bitmap, AMissingPictureIsZeroByZero)
{
    // A name that is not embedded gives a 0 by 0 bitmap with no data.
    CBitmap missing(CResourceDescription("gui.png"));
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_EQ(missing.getHeight(), 0);
    EXPECT_EQ(missing.getPngData(), nullptr);
    // A numeric id is looked up under the name "<id>.png", here "128.png", which is not embedded
    // either.
    CBitmap numbered(CResourceDescription(128));
    EXPECT_STREQ(numbered.getName(), "128.png");
    EXPECT_EQ(numbered.getWidth(), 0);
}

TEST(Bitmap, BytesThatAreNoPngGiveAnEmptyPicture)
{
    // GIF bytes are registered under a .png name while the registration lives. The name is found,
    // but the bytes are no PNG, so the bitmap stays empty.
    static const unsigned char notPng[32] = "GIF89a, not what we embed";
    static const EmbeddedResource table[] = {{"fake.png", notPng, sizeof(notPng)}};
    EmbeddedResourceRegistration registration(table, 1);
    CBitmap fake(CResourceDescription("fake.png"));
    EXPECT_EQ(fake.getWidth(), 0);
    EXPECT_EQ(fake.getPngData(), nullptr);
}

TEST(Bitmap, BlankPicturesHaveTheirSizeAndNoData)
{
    // A blank bitmap keeps the size it is given and has no PNG data. isTypeOf answers true both
    // for its own class and for its base.
    CBitmap blank(18, 36);
    EXPECT_EQ(blank.getWidth(), 18);
    EXPECT_EQ(blank.getHeight(), 36);
    EXPECT_EQ(blank.getPngData(), nullptr);
    EXPECT_TRUE(blank.isTypeOf("CBitmap"));
    EXPECT_TRUE(blank.isTypeOf("CBaseObject"));
}

// Bounded formatting, copying and appending into fixed-size text buffers.
#include "boundedtext.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BoundedFormat, CutsAfterTheLimitAndTerminates)
{
    // Thirteen bytes filled with 'x', so any byte written past the limit of 8 plus its terminator
    // would show.
    char text[9 + 4];
    std::memset(text, 'x', sizeof(text));
    // The result -1 means the output was cut; only the first 8 characters stay, with a 0 at index
    // 8.
    EXPECT_EQ(boundedFormat(text, 8, "%f", 123.25), -1); // "123.250000" has 10 characters
    EXPECT_STREQ(text, "123.2500");
    EXPECT_EQ(text[8], 0);
    EXPECT_EQ(text[9], 'x') << "nothing is written past the buffer";
}

TEST(BoundedFormat, ShortOutputReturnsItsLength)
{
    // Nine bytes: the limit of 8 plus the terminator.
    char text[9];
    EXPECT_EQ(boundedFormat(text, 8, "%2.1f", 10.0), 4);
    EXPECT_STREQ(text, "10.0");
    EXPECT_EQ(text[8], 0);
}

TEST(BoundedFormat, ExactlyTheLimitIsNotCut)
{
    char text[9];
    EXPECT_EQ(boundedFormat(text, 8, "%s", "12345678"), 8);
    EXPECT_STREQ(text, "12345678");
}

TEST(BoundedCopy, CopiesAtMostTheLimitAndZeroFills)
{
    char text[9 + 1];
    std::memset(text, 'x', sizeof(text));
    // After "Gain", every byte up to the limit at index 8 becomes 0, and index 9 keeps its 'x'.
    boundedCopy(text, "Gain", 8);
    EXPECT_STREQ(text, "Gain");
    for (int i = 4; i <= 8; i++)
        EXPECT_EQ(text[i], 0) << i;
    EXPECT_EQ(text[9], 'x');

    // Twelve letters are cut to 8, and the 0 at index 8 still ends the text.
    boundedCopy(text, "TwelveLetter", 8);
    EXPECT_STREQ(text, "TwelveLe");
}

TEST(BoundedAppend, KeepsTheWholeWithinTheLimit)
{
    char text[9];
    boundedCopy(text, "-20.0", 8);
    boundedAppend(text, "deg", 8);
    EXPECT_STREQ(text, "-20.0deg");
    boundedCopy(text, "1234567", 8);
    // Only as many characters are appended as fit in 8: with 7 already there, "abc" gives one, and
    // with 8 there, "dB" gives none.
    boundedAppend(text, "abc", 8);
    EXPECT_STREQ(text, "1234567a");
    boundedCopy(text, "12345678", 8);
    boundedAppend(text, "dB", 8);
    EXPECT_STREQ(text, "12345678");
}

#include <gtest/gtest.h>

#include <cstring>

#include "support/text_buffer.h"

TEST(CopyText, CopiesWhatFitsAndAlwaysTerminates)
{
    char buffer[6];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_TRUE(CopyText(buffer, "hello"));
    EXPECT_STREQ(buffer, "hello");

    EXPECT_FALSE(CopyText(buffer, "hello!"));
    EXPECT_STREQ(buffer, "hello");

    EXPECT_TRUE(CopyText(buffer, ""));
    EXPECT_STREQ(buffer, "");
}

TEST(CopyText, ReadsNoFurtherThanTheDestinationNeeds)
{
    // The source has no terminator within the bytes that could be copied.
    const char source[4] = {'a', 'b', 'c', 'd'};
    char buffer[3];
    EXPECT_FALSE(CopyText(buffer, sizeof buffer, source));
    EXPECT_STREQ(buffer, "ab");
}

TEST(AppendText, AppendsUntilTheBufferIsFull)
{
    char buffer[8] = "abc";
    EXPECT_TRUE(AppendText(buffer, "def"));
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_FALSE(AppendText(buffer, "gh"));
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_FALSE(AppendText(buffer, "x"));
    EXPECT_STREQ(buffer, "abcdefg");
}

/*
 * Checks the message lookup for the program's own error codes, the text made for codes without a
 * message, the bit that marks own codes, and an allocator that clears its memory. The tests share
 * no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include "support/alloc_zeroed.h"
#include "support/error_table.h"

#include <cstdint>
#include <cstdlib>

TEST(ErrorTable, FindsMessagesOfOwnCodes)
{
    const struct {
        uint32_t code;
        const char* message;
    } cases[] = {
        {0x08000001, "Attempt to create the file failed."},
        {0x0800000B, "The file is missing or corrupt."},
        {0x08000016, "Operation cancelled."},
        {0x0800001C, "A Windows API function failed but no error information was returned."},
        {0x0800001D, "The software cannot access this file version."},
    };
    for (const auto& c : cases) {
        ASSERT_NE(FindOwnErrorMessage(c.code), nullptr) << std::hex << c.code;
        EXPECT_STREQ(FindOwnErrorMessage(c.code), c.message);
    }
}

TEST(ErrorTable, CodesOutsideTheTableHaveNoMessage)
{
    // 0x0800000C and 0x0800000D are gaps in the table; 0xFFFFFFFF has bit 27 set.
    for (uint32_t code : {0x0800000Cu, 0x0800000Du, 0x0800001Eu, 0xFFFFFFFFu, 0u})
        EXPECT_EQ(FindOwnErrorMessage(code), nullptr) << std::hex << code;
}

TEST(ErrorTable, UnknownCodesAreShownAsSignedDecimal)
{
    // The number is the same 32 bits read as signed: all ones give -1, and the top bit alone gives
    // the lowest value.
    EXPECT_EQ(UnknownErrorText(0xFFFFFFFF), "<unknown error: -1>");
    EXPECT_EQ(UnknownErrorText(0x0800000C), "<unknown error: 134217740>");
    EXPECT_EQ(UnknownErrorText(0x80000000), "<unknown error: -2147483648>");
}

TEST(ErrorTable, Bit27MarksOwnCodes)
{
    // Bit 27 is 0x08000000. 0xF0000000 sets only bits 28 to 31 and so is not an own code, while
    // 0xFFFFFFFF is one even though the table has no message for it.
    EXPECT_TRUE(IsOwnErrorCode(0x0800000B));
    EXPECT_TRUE(IsOwnErrorCode(0xFFFFFFFF));
    EXPECT_FALSE(IsOwnErrorCode(2));
    EXPECT_FALSE(IsOwnErrorCode(0xF0000000));
}

TEST(AllocZeroed, GivesZeroFilledMemoryOrNull)
{
    auto* block = static_cast<unsigned char*>(AllocZeroed(4096));
    ASSERT_NE(block, nullptr);
    for (size_t i = 0; i < 4096; ++i)
        ASSERT_EQ(block[i], 0) << i;
    free(block);

    // No allocator can meet a size this close to the maximum, and the answer must be null.
    EXPECT_EQ(AllocZeroed(SIZE_MAX - 16), nullptr);
}

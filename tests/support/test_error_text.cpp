/*
 * Checks that one function gives text for both kinds of error code: own codes, marked by bit 27,
 * from the table, and others from Windows. Either way a code without a message falls back to the
 * unknown form. The last-error functions are checked on top of this.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "support/error_text.h"

TEST(ErrorText, OwnCodesComeFromTheTable)
{
    EXPECT_EQ(ErrorText(0x0800000B), "The file is missing or corrupt.");
    EXPECT_EQ(ErrorText(0x0800000C), "<unknown error: 134217740>");
    EXPECT_EQ(ErrorText(0xFFFFFFFF), "<unknown error: -1>");
}

TEST(ErrorText, WindowsCodesComeFromTheSystemAsOneLine)
{
    // The wording depends on the system's language, so only its shape is checked. Windows ends its
    // messages with a line break, which must be gone.
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_HANDLE_EOF, ERROR_DISK_FULL}) {
        std::string text = ErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(text.find("<unknown error"), std::string::npos) << code << ": " << text;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << code << ": " << text;
    }
}

TEST(ErrorText, WindowsCodesWithoutMessageUseTheUnknownForm)
{
    // Customer-defined codes have no system message.
    EXPECT_EQ(ErrorText(0x20000001), "<unknown error: 536870913>");
    EXPECT_EQ(ErrorText(0xF0000000), "<unknown error: -268435456>");
}

TEST(LastErrorCode, StandsInForAMissingCode)
{
    SetLastError(0);
    EXPECT_EQ(LastErrorCode(), 0x0800001Cu);
    // Set again before each call, because the code run in between may change the thread's last
    // error.
    SetLastError(0);
    EXPECT_EQ(LastErrorText(), "A Windows API function failed but no error information was returned.");

    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(LastErrorCode(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(LastErrorText(), ErrorText(ERROR_ACCESS_DENIED));
}

/*
 * Checks the log as a whole: which levels reach the file, when an old file is replaced, and how
 * lines look on disk. The level mask and the log's state belong to the whole process, so tests set
 * both before logging and the fixture puts them back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/log.h"
#include "support/log_testing.h"
#include "tests/common/scratch_dir.h"

namespace {

// The log file of this test program, beside it.
std::string LogFilePath()
{
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, length);
    // Must follow the log's own naming, which swaps what follows the last dot for "log".
    return path.substr(0, path.rfind('.')) + ".log";
}

class Log : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetLogLevelMaskForTesting(LogLevel::Error);
        RestartLogForTesting();
        DeleteFileA(LogFilePath().c_str());
    }
};

}  // namespace

TEST_F(Log, TheProgramsLevelsWriteNothing)
{
    WriteWholeFile(LogFilePath(), "old log\n");
    // Trace1 is not in the mask, so the file is not even opened.
    WriteLog(LogLevel::Trace1, "SetVariable: %s=%s", "SS_Year", "2003");
    EXPECT_EQ(ReadWholeFile(LogFilePath()), "old log\n");  // neither deleted nor written

    DeleteFileA(LogFilePath().c_str());
    WriteLog(LogLevel::Trace1, "movie %d", 1);
    EXPECT_FALSE(FileExists(LogFilePath()));
}

TEST_F(Log, TheFirstAdmittedLineStartsAFreshLog)
{
    WriteWholeFile(LogFilePath(), "old log\n");
    SetLogLevelMaskForTesting(LogLevel::Error | LogLevel::Trace1);
    RestartLogForTesting();
    WriteLog(LogLevel::Trace1, "x=%d y=%x z=%X", 10, 255, 255);
    // Level 3 has two bits set. Sharing one with the mask is enough to be written, but no single
    // level fits, so the tag is eight dots.
    WriteLog(3, "two bits %s", "admitted");
    WriteLog(LogLevel::Trace2, "not admitted");

    std::string log = ReadWholeFile(LogFilePath());
    std::regex expected(
        "\\.TRACE1\\. \\d{4}-\\d\\d-\\d\\d_\\d\\d:\\d\\d:\\d\\d\\.\\d{3} x=10 y=0xff z=0xFF\r\n"
        "\\.{8} \\d{4}-\\d\\d-\\d\\d_\\d\\d:\\d\\d:\\d\\d\\.\\d{3} two bits admitted\r\n");
    // The whole file has to match, so a leftover old line or the Trace2 line would fail here.
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST_F(Log, LongMessagesAreCutAtTheLineLimit)
{
    SetLogLevelMaskForTesting(LogLevel::Error);
    RestartLogForTesting();
    std::string longText(5000, 'z');
    WriteLog(LogLevel::Error, "%s", longText.c_str());
    std::string log = ReadWholeFile(LogFilePath());
    // The 2047 characters include the tag and the time, so fewer than 2047 of the z's are kept.
    EXPECT_EQ(log.size(), 2047u + 2);  // the line, then carriage return and line feed
    EXPECT_EQ(log.substr(0, 9), ".ERROR.. ");
}

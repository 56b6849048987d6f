/*
 * Checks the text side of logging without writing a file: expanding a format with the log's own
 * conversions, cutting it to the buffer, the tag for a level, and the log file's name. Expand
 * covers the usual case of an empty line of full size, and ExpandInto lets a test choose the
 * buffer size and the text already there.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "support/log_format.h"

namespace {

// The expansion of format appended to start in a buffer of size bytes.
std::string ExpandInto(size_t size, const char* start, const char* format, ...)
{
    std::string buffer(size, 'x');
    // Copies the terminator too, since the new text is appended where the old one ends. The x's
    // behind it stand for leftover bytes.
    buffer.replace(0, strlen(start) + 1, start, strlen(start) + 1);
    va_list arguments;
    va_start(arguments, format);
    AppendLogMessage(&buffer[0], size, format, arguments);
    va_end(arguments);
    // Converting from a C string stops at the terminator and so drops the filler.
    return buffer.c_str();
}

template <typename... Values>
std::string Expand(const char* format, Values... values)
{
    return ExpandInto(LogLineSize, "", format, values...);
}

}  // namespace

TEST(LogFormat, ExpandsTheConversions)
{
    EXPECT_EQ(Expand("x=%d y=%x z=%X", 10, 255, 255), "x=10 y=0xff z=0xFF");
    // Both pointer conversions give a colon and eight uppercase hex digits: 26 is 0x1A.
    EXPECT_EQ(Expand("h%h", reinterpret_cast<void*>(26)), "h:0000001A");
    EXPECT_EQ(Expand("p%p", reinterpret_cast<void*>(26)), "p:0000001A");
    EXPECT_EQ(Expand("100%%"), "100%");
    EXPECT_EQ(Expand("a%qb%d", 7), "ab7");  // %q is dropped and takes no argument
    EXPECT_EQ(Expand("SetVariable: %s=%s", "SS_Year", "2003"), "SetVariable: SS_Year=2003");
    EXPECT_EQ(Expand("%f", 1.5), "1.500000");
    EXPECT_EQ(Expand("%d", -3), "-3");
    // A percent sign at the very end prints nothing.
    EXPECT_EQ(Expand("end%"), "end");
}

TEST(LogFormat, CutsAtTheLineBuffer)
{
    std::string longText(5000, 'y');
    std::string line = Expand("%s and more", longText.c_str());
    EXPECT_EQ(line.size(), LogLineSize - 1);

    // Eight bytes hold seven characters and the terminator: "abc" leaves room for four digits of
    // 123456 and none of "zz". The next case starts full and stays as it is.
    EXPECT_EQ(ExpandInto(8, "abc", "%d%s", 123456, "zz"), "abc1234");
    EXPECT_EQ(ExpandInto(8, "abcdefg", "%s", "more"), "abcdefg");
}

TEST(LogFormat, TagsByLevel)
{
    EXPECT_STREQ(LogTag(LogLevel::Error), ".ERROR.. ");
    EXPECT_STREQ(LogTag(LogLevel::Trace1), ".TRACE1. ");
    EXPECT_STREQ(LogTag(LogLevel::Trace2), ".TRACE2. ");
    EXPECT_STREQ(LogTag(3), "........ ");
    EXPECT_STREQ(LogTag(0), "........ ");
}

TEST(LogFormat, LogFileNameReplacesTheExtension)
{
    // Only the last extension is replaced, so "saver.x.scr" keeps its ".x". A name without one
    // gets ".log" added.
    const struct {
        const char* executable;
        const char* log;
    } cases[] = {
        {"C:\\WINDOWS\\SYSTEM\\Demo.scr", "C:\\WINDOWS\\SYSTEM\\Demo.log"},
        {"C:\\saver", "C:\\saver.log"},
        {"C:\\my.dir\\saver.x.scr", "C:\\my.dir\\saver.x.log"},
    };
    for (const auto& c : cases) {
        char name[LogFileNameSize];
        MakeLogFileName(c.executable, name, sizeof name);
        EXPECT_STREQ(name, c.log);
    }

    std::string longPath = "C:\\" + std::string(300, 'd') + ".scr";
    char name[LogFileNameSize];
    MakeLogFileName(longPath.c_str(), name, sizeof name);
    // The path is cut to 251 characters so that the four of ".log" still fit.
    EXPECT_EQ(std::string(name).size(), 255u);
    EXPECT_EQ(std::string(name).substr(251), ".log");
}

#pragma once
// The text work of the log: level tags, the "%" expansion of messages and
// the log file's name. No system calls.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace LogLevel {
constexpr uint32_t Error = 1;
constexpr uint32_t Info = 2;
constexpr uint32_t Memory = 4;
constexpr uint32_t Handle = 8;
constexpr uint32_t Trace1 = 16;
constexpr uint32_t Trace2 = 32;
}  // namespace LogLevel

constexpr size_t LogLineSize = 2048;      // 2047 characters and the terminator
constexpr size_t LogFileNameSize = 256;   // 255 characters and the terminator

// The 9-character tag of a level (eight dots and a blank for any value that
// is not exactly one of the levels).
const char* LogTag(uint32_t level);

// Appends the expansion of format to the text in out (outSize bytes in all),
// cutting what does not fit. %d, %x, %X take an int; %p and %h a pointer
// or handle; %s a text; %f a double; %% gives "%"; any other "%" pair is
// dropped and takes no argument.
void AppendLogMessage(char* out, size_t outSize, const char* format, va_list arguments);

// The log file of an executable: its path with everything from the last
// "." replaced by ".log" (".log" appended when there is none). A path that
// does not fit is cut before the ".log".
void MakeLogFileName(const char* executablePath, char* out, size_t outSize);

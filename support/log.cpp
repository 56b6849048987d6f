/*
 * Appends time-stamped messages to a text file named after the executable. WriteLog sets up the
 * state on first use, drops levels outside the mask, builds the line in LineBuffer and has
 * AppendLine write it. An empty LogFileName marks a log not yet started: the next admitted line
 * then picks the name and deletes the old file.
 */
#include "support/log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "support/log_testing.h"
#include "support/path_names.h"

namespace {

bool Initialised = false;
uint32_t LogLevelMask = 0;
CRITICAL_SECTION Lock;
char LogFileName[LogFileNameSize] = {};
char LineBuffer[LogLineSize] = {};

void Initialise()
{
    if (Initialised)
        return;
    Initialised = true;
    LogLevelMask = LogLevel::Error;
    InitializeCriticalSection(&Lock);
}

// Fixes the file name on the first admitted line and deletes the old log.
void StartLogFile()
{
    char executable[PathBufferSize] = {};
    GetModuleFileNameA(nullptr, executable, sizeof executable);
    MakeLogFileName(executable, LogFileName, sizeof LogFileName);
    DeleteFileA(LogFileName);
}

void AppendLine()
{
    EnterCriticalSection(&Lock);
    // Opening and closing for each line hands it to the system before WriteLog returns. A file
    // that cannot be opened loses the line silently.
    if (FILE* file = fopen(LogFileName, "a+t")) {
        fputs(LineBuffer, file);
        fputc('\n', file);
        fclose(file);
    }
    LeaveCriticalSection(&Lock);
}

}  // namespace

void WriteLog(uint32_t level, const char* format, ...)
{
    Initialise();
    if ((level & LogLevelMask) == 0)
        return;
    if (LogFileName[0] == '\0')
        StartLogFile();

    SYSTEMTIME now;
    GetLocalTime(&now);
    snprintf(LineBuffer, sizeof LineBuffer, "%s%d-%02d-%02d_%02d:%02d:%02d.%03d ", LogTag(level), now.wYear,
             now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    va_list arguments;
    va_start(arguments, format);
    AppendLogMessage(LineBuffer, sizeof LineBuffer, format, arguments);
    va_end(arguments);
    AppendLine();
}

void SetLogLevelMaskForTesting(uint32_t mask)
{
    // Has to come first: a later first Initialise would set the mask back to Error.
    Initialise();
    LogLevelMask = mask;
}

void RestartLogForTesting()
{
    LogFileName[0] = '\0';
}

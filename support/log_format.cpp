/*
 * Composes log lines and the log file's name in buffers the caller supplies. AppendLogMessage
 * walks the format itself, takes arguments from the list as conversions ask for them, and adds
 * each piece behind the text already there. The buffer must therefore hold a terminated text
 * before the call, as WriteLog ensures with its tag and time.
 */
#include "support/log_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "support/text_buffer.h"

namespace {

// Appends one formatted piece; snprintf cuts it at the buffer's end.
template <typename... Values>
void AppendFormatted(char* out, size_t outSize, const char* format, Values... values)
{
    // The end is searched anew for each piece. With outSize 10 and 9 characters present, 9 + 1 <
    // 10 fails and nothing is added.
    size_t used = strnlen(out, outSize);
    if (used + 1 < outSize)
        snprintf(out + used, outSize - used, format, values...);
}

}  // namespace

const char* LogTag(uint32_t level)
{
    switch (level) {
    case LogLevel::Error:
        return ".ERROR.. ";
    case LogLevel::Info:
        return ".INFO... ";
    case LogLevel::Memory:
        return ".MEMORY. ";
    case LogLevel::Handle:
        return ".HANDLE. ";
    case LogLevel::Trace1:
        return ".TRACE1. ";
    case LogLevel::Trace2:
        return ".TRACE2. ";
    default:
        return "........ ";
    }
}

void AppendLogMessage(char* out, size_t outSize, const char* format, va_list arguments)
{
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            char single[2] = {*c, '\0'};
            AppendText(out, outSize, single);
            continue;
        }
        // Steps to the conversion letter. Widths are not understood: "%5d" drops the "%5", copies
        // the "d" as text and takes no argument.
        ++c;
        switch (*c) {
        case 'd':
            AppendFormatted(out, outSize, "%d", va_arg(arguments, int));
            break;
        case 'x':
            AppendFormatted(out, outSize, "0x%x", va_arg(arguments, unsigned));
            break;
        case 'X':
            AppendFormatted(out, outSize, "0x%X", va_arg(arguments, unsigned));
            break;
        case 'p':
        case 'h':
            // At least eight digits after a colon, so 0x1A2B becomes ":00001A2B". The cast makes
            // the value match %llX whatever the pointer size.
            AppendFormatted(out, outSize, ":%08llX",
                            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(arguments, void*))));
            break;
        case 's': {
            const char* text = va_arg(arguments, const char*);
            AppendText(out, outSize, text != nullptr ? text : "");
            break;
        }
        case 'f':
            AppendFormatted(out, outSize, "%f", va_arg(arguments, double));
            break;
        case '%':
            AppendText(out, outSize, "%");
            break;
        case '\0':
            // Returning also keeps the loop's ++c from stepping past the terminator.
            return;  // a "%" at the very end: nothing follows
        default:
            break;  // an unknown conversion is dropped
        }
    }
}

void MakeLogFileName(const char* executablePath, char* out, size_t outSize)
{
    static const char extension[] = ".log";
    const char* dot = strrchr(executablePath, '.');
    size_t stem = dot != nullptr ? static_cast<size_t>(dot - executablePath) : strlen(executablePath);
    // The extension counts 5 bytes with its terminator, so a 256-byte buffer leaves 251 for the
    // stem. outSize must be at least 5, or this unsigned subtraction wraps.
    size_t room = outSize - sizeof extension;  // characters left for the stem
    if (stem > room)
        stem = room;
    memcpy(out, executablePath, stem);
    // Copies the terminator along with ".log".
    memcpy(out + stem, extension, sizeof extension);
}

#include "app/command_line_grammar.h"

#include <cctype>
#include <cstdint>

int64_t ParseWindowNumber(const char* text)
{
    if (*text == ':')
        ++text;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\v' || *text == '\f' || *text == '\r')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint64_t magnitude = 0;
    constexpr uint64_t limit = uint64_t{INT64_MAX};
    for (; *text >= '0' && *text <= '9'; ++text) {
        uint64_t digit = static_cast<uint64_t>(*text - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

sParsedCommandLine ParseCommandLineText(const char* text)
{
    while (*text == ' ')
        ++text;
    if (*text == '-' || *text == '/')
        ++text;
    char letter = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
    const char* rest = *text != '\0' ? text + 1 : text;
    switch (letter) {
    case 'S':
        return {rmSaver, false, 0};
    case 'P':
    case 'L':
        return {rmPreview, true, ParseWindowNumber(rest)};
    case 'A':
        return {rmChangePassword, true, ParseWindowNumber(rest)};
    default:
        return {rmSettings, false, 0};
    }
}

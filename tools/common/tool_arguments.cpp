#include "tools/common/tool_arguments.h"

#include "support/wide_text.h"

bool ParseWholeNumber(const std::wstring& text, long limit, long& number)
{
    if (text.empty() || text.size() > 10)
        return false;
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
    }
    if (value < 1 || value > limit)
        return false;
    number = static_cast<long>(value);
    return true;
}

bool ParseSize(const std::wstring& text, int limit, int& width, int& height)
{
    size_t x = text.find_first_of(L"xX");
    long wide = 0, high = 0;
    if (x == std::wstring::npos || !ParseWholeNumber(text.substr(0, x), limit, wide) ||
        !ParseWholeNumber(text.substr(x + 1), limit, high))
        return false;
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

bool ParseAssignment(const std::wstring& text, std::pair<std::wstring, std::wstring>& assignment)
{
    size_t equals = text.find(L'=');
    if (equals == std::wstring::npos || equals == 0)
        return false;
    assignment = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

long WholeNumberArgument(const std::wstring& text, long limit, const char* what)
{
    long number = 0;
    if (!ParseWholeNumber(text, limit, number))
        throw cUsageError(std::string(what) + " is a whole number from 1 to " + std::to_string(limit) + ": '" +
                          NarrowText(text, eTextCoding::Utf8) + "'");
    return number;
}

void SizeArgument(const std::wstring& text, int limit, int& width, int& height)
{
    if (!ParseSize(text, limit, width, height))
        throw cUsageError("a size is WIDTHxHEIGHT, each from 1 to " + std::to_string(limit) + ": '" +
                          NarrowText(text, eTextCoding::Utf8) + "'");
}

std::pair<std::wstring, std::wstring> AssignmentArgument(const std::wstring& text)
{
    std::pair<std::wstring, std::wstring> assignment;
    if (!ParseAssignment(text, assignment))
        throw cUsageError("a variable is NAME=VALUE: '" + NarrowText(text, eTextCoding::Utf8) + "'");
    return assignment;
}

void MovieArgument(const std::wstring& argument, std::wstring& movie)
{
    if (argument.size() > 1 && argument[0] == L'-')
        throw cUsageError("unknown option '" + NarrowText(argument, eTextCoding::Utf8) + "'");
    if (!movie.empty())
        throw cUsageError("one movie only: '" + NarrowText(argument, eTextCoding::Utf8) + "'");
    movie = argument;
}

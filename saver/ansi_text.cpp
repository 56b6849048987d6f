#include "saver/ansi_text.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace {

// The converters count in int.
int BoundedLength(size_t length)
{
    return length < INT_MAX ? static_cast<int>(length) : INT_MAX;
}

}  // namespace

std::wstring AnsiToWide(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return std::wstring();
    int length = BoundedLength(strlen(text));
    int needed = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (needed <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], needed);
    return wide;
}

std::string WideToAnsi(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int length = BoundedLength(text.size());
    int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, &narrow[0], needed, nullptr, nullptr);
    return narrow;
}

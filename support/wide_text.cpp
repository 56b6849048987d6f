#include "support/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace {

UINT CodePageOf(eTextCoding coding)
{
    return coding == eTextCoding::Utf8 ? CP_UTF8 : CP_ACP;
}

int BoundedLength(size_t length)
{
    return static_cast<int>(std::min(length, MaxConvertedTextLength));
}

}  // namespace

std::wstring WideText(const std::string& text, eTextCoding coding)
{
    if (text.empty())
        return std::wstring();
    UINT codePage = CodePageOf(coding);
    int length = BoundedLength(text.size());
    int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(needed, 0)), L'\0');
    if (needed > 0)
        MultiByteToWideChar(codePage, 0, text.data(), length, &wide[0], needed);
    return wide;
}

std::string NarrowText(const std::wstring& text, eTextCoding coding)
{
    if (text.empty())
        return std::string();
    UINT codePage = CodePageOf(coding);
    int length = BoundedLength(text.size());
    int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(needed, 0)), '\0');
    if (needed > 0)
        WideCharToMultiByte(codePage, 0, text.data(), length, &narrow[0], needed, nullptr, nullptr);
    return narrow;
}

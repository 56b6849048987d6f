#include "player/control/movie_text.h"

#include <windows.h>

#include <algorithm>

namespace {

UINT CodePageOf(int version)
{
    return version >= FirstUtf8Version ? CP_UTF8 : CP_ACP;
}

int BoundedLength(size_t length)
{
    return static_cast<int>(std::min(length, MaxMovieTextLength));
}

std::string Narrow(const std::wstring& text, UINT codePage)
{
    if (text.empty())
        return std::string();
    int length = BoundedLength(text.size());
    int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(needed, 0)), '\0');
    if (needed > 0)
        WideCharToMultiByte(codePage, 0, text.data(), length, &narrow[0], needed, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::wstring MovieTextToWide(const std::string& text, int version)
{
    if (text.empty())
        return std::wstring();
    UINT codePage = CodePageOf(version);
    int length = BoundedLength(text.size());
    int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(needed, 0)), L'\0');
    if (needed > 0)
        MultiByteToWideChar(codePage, 0, text.data(), length, &wide[0], needed);
    return wide;
}

std::string WideToMovieText(const std::wstring& text, int version)
{
    return Narrow(text, CodePageOf(version));
}

std::string Utf8Text(const std::wstring& text)
{
    return Narrow(text, CP_UTF8);
}

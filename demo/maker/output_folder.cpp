#include "demo/maker/output_folder.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

std::string Utf8(const std::wstring& text)
{
    int length = static_cast<int>(text.size());
    int needed = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(needed, 0)), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &narrow[0], needed, nullptr, nullptr);
    return narrow;
}

}  // namespace

cOutputFolder::cOutputFolder(const std::wstring& path) : Path(path)
{
    if (CreateDirectoryW(path.c_str(), nullptr))
        return;
    DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot make the folder " + Utf8(path) + " (error " + std::to_string(error) + ")");
}

void cOutputFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::wstring file = Path + L"\\" + std::wstring(name.begin(), name.end());
    FILE* stream = _wfopen(file.c_str(), L"wb");
    if (stream == nullptr)
        throw std::runtime_error("cannot write " + Utf8(file) + ": " + strerror(errno));
    bool written = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = fclose(stream) == 0 && written;
    if (!written)
        throw std::runtime_error("cannot write " + Utf8(file) + ": " + strerror(errno));
    printf("demo_maker: wrote %s (%zu bytes)\n", name.c_str(), bytes.size());
}

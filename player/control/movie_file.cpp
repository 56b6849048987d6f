#include "player/control/movie_file.h"

#include <windows.h>

#include "player/control/movie_text.h"
#include "player/movie_player.h"
#include "support/error_text.h"

namespace {

// "The movie file PATH cannot be WHAT: " and the system's reason. Called
// right after the failing call, before anything changes the last error.
std::string FailureText(const std::wstring& path, const char* what)
{
    std::string reason = LastErrorText();
    return "The movie file " + Utf8Text(path) + " cannot be " + what + ": " + reason;
}

}  // namespace

bool ReadMovieFile(const std::wstring& path, std::vector<uint8_t>& data, std::string& error)
{
    data.clear();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = FailureText(path, "opened");
        return false;
    }
    LARGE_INTEGER size = {};
    bool read = false;
    if (!GetFileSizeEx(file, &size)) {
        error = FailureText(path, "read");
    } else if (static_cast<unsigned long long>(size.QuadPart) > MaxMovieFileSize) {
        error = "The movie file " + Utf8Text(path) + " is too large.";
    } else {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        read = data.empty() ||
               (ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &got, nullptr) && got == data.size());
        if (!read)
            error = FailureText(path, "read");
    }
    CloseHandle(file);
    if (!read)
        data.clear();
    return read;
}

#include "player/movie_file.h"

#include <fstream>
#include <system_error>

namespace {

std::string Failure(const std::filesystem::path& path, const char* what, const std::error_code& reason)
{
    std::string text = "The movie file " + path.u8string() + " " + what;
    return reason ? text + ": " + reason.message() : text + ".";
}

// Why path names no file that can be read whole, when the system said nothing.
std::error_code NoFileReason(const std::filesystem::path& path, std::error_code reason)
{
    if (reason)
        return reason;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    return std::make_error_code(std::filesystem::is_directory(path, ignored) ? std::errc::is_a_directory
                                                                            : std::errc::invalid_argument);
}

}  // namespace

bool ReadMovieFile(const std::filesystem::path& path, std::vector<uint8_t>& data, std::string& error)
{
    data.clear();
    std::error_code reason;
    if (!std::filesystem::is_regular_file(path, reason)) {
        error = Failure(path, "cannot be opened", NoFileReason(path, reason));
        return false;
    }
    uintmax_t size = std::filesystem::file_size(path, reason);
    if (reason) {
        error = Failure(path, "cannot be read", reason);
        return false;
    }
    if (size > MaxMovieFileSize) {
        error = Failure(path, "is too large", {});
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Failure(path, "cannot be opened", {});
        return false;
    }
    data.resize(static_cast<size_t>(size));
    if (!data.empty() && !file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        data.clear();
        error = Failure(path, "cannot be read", {});
        return false;
    }
    return true;
}

#include "tools/saverpak/movie_check.h"

#include <cstdint>

#include "player/movie_file.h"
#include "player/swf/swf_movie.h"
#include "player/swf/unsupported_scripts.h"

namespace {

constexpr size_t SwfHeaderSize = 8;

std::string Megabytes(size_t bytes)
{
    return std::to_string(bytes >> 20) + " MB";
}

// Whether the tags stop cleanly at the end of the body, only the end tag
// missing, rather than in the middle of a tag.
bool EndsAfterWholeTag(const sSwfMovie& movie)
{
    return !movie.Tags.empty() && movie.Tags.back().Offset + movie.Tags.back().Length == movie.Body.size();
}

std::string CutOffProblem(const sSwfMovie& movie, bool compressed)
{
    if (movie.Body.size() >= DefaultMaxMovieSize)
        return "decompressed it is larger than the " + Megabytes(DefaultMaxMovieSize) + " the player reads";
    std::string what = compressed ? "its compressed data is damaged or cut off" : "the movie is cut off";
    size_t held = movie.Body.size() + SwfHeaderSize;
    if (held < movie.FileLength)
        return what + ": the player gets " + std::to_string(held) + " of the " + std::to_string(movie.FileLength) +
               " bytes its header states";
    return what + ": its tags stop before the end tag";
}

}  // namespace

sMovieCheck CheckMovie(const std::string& movieBytes)
{
    sMovieCheck check;
    if (movieBytes.size() > MaxMovieFileSize) {
        check.Problem = "the file is larger than the " + Megabytes(MaxMovieFileSize) + " the player reads";
        return check;
    }
    sSwfMovie movie;
    std::string error;
    bool compressed = movieBytes.compare(0, 1, "C") == 0;
    if (!ReadSwfMovie(reinterpret_cast<const uint8_t*>(movieBytes.data()), movieBytes.size(), movie, error)) {
        check.Problem = "the player cannot load it: " + error;
        return check;
    }
    if (movie.Truncated) {
        bool whole = EndsAfterWholeTag(movie) && movie.Body.size() + SwfHeaderSize >= movie.FileLength &&
                     movie.Body.size() < DefaultMaxMovieSize;
        if (!whole) {
            check.Problem = CutOffProblem(movie, compressed);
            return check;
        }
        check.Warning = "its tags stop without an end tag; the player plays what they hold";
    }
    std::string unplayable = UnsupportedScriptsNote(movie);
    if (!unplayable.empty())
        check.Warning += (check.Warning.empty() ? "" : "; ") + unplayable;
    return check;
}

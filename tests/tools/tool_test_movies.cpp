#include "tests/tools/tool_test_movies.h"

#include "movie_writer/swf_writer.h"

std::string ToolTestMovie(uint8_t version, bool compressed, const std::string& label)
{
    sTestMovie movie;
    movie.Version = version;
    movie.Compressed = compressed;
    movie.Tags = (label.empty() ? std::string() : FrameLabel(label)) + ShowFrame() + Tag(0, "");
    return MovieFile(movie);
}

#include "tools/swftrace/trace_options.h"

#include <stdexcept>

const char* const TraceUsage =
    "usage: swftrace MOVIE.swf [--frames N]\n"
    "\n"
    "Plays a movie without a window and without waiting for its clock, and prints the lines its\n"
    "scripts trace, one per line, nothing else. The clock the scripts read moves on by one frame's\n"
    "length per frame. The player's own notes go to standard error.\n"
    "  --frames N  plays N frames (default 1), the first entering frame 1; a script's fscommand\n"
    "              \"quit\" ends the run with the frame it came in\n"
    "Exit code 0 when the movie loaded and played, 1 when it cannot be read, 2 for a wrong command line.\n";

namespace {

long FrameCount(const std::string& text)
{
    long frames = 0;
    bool digits = !text.empty() && text.size() <= 7;
    for (char c : text) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        frames = frames * 10 + (c - '0');
    }
    if (!digits || frames < 1 || frames > MaxTraceFrames)
        throw std::invalid_argument("--frames needs a whole number from 1 to " + std::to_string(MaxTraceFrames) +
                                    ", not \"" + text + "\"");
    return frames;
}

}  // namespace

sTraceOptions ParseTraceArguments(const std::vector<std::string>& arguments)
{
    sTraceOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.Help = true;
            return options;
        }
        if (argument == "--frames") {
            if (i + 1 == arguments.size())
                throw std::invalid_argument("--frames needs a value");
            options.Frames = FrameCount(arguments[++i]);
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw std::invalid_argument("unknown option " + argument);
        } else if (!options.Movie.empty()) {
            throw std::invalid_argument("more than one movie given");
        } else {
            options.Movie = argument;
        }
    }
    if (options.Movie.empty() && !options.Help)
        throw std::invalid_argument("no movie given");
    return options;
}

// swftrace: plays a movie headless, as fast as it goes, and prints what its
// scripts trace. Conformance runs compare that with recorded output.
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/movie_player.h"
#include "player/swf/unsupported_scripts.h"
#include "tools/swftrace/trace_options.h"

namespace {

// Prints a line; a carriage return inside it (the paragraph end of text
// fields) ends a line as recorded output does.
void PrintLine(FILE* stream, const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        bool lineEnd = line[i] == '\r' && (i + 1 == line.size() || line[i + 1] != '\n');
        fputc(lineEnd ? '\n' : line[i], stream);
    }
    fputc('\n', stream);
}

}  // namespace

int main(int argc, char** argv)
{
    sTraceOptions options;
    try {
        options = ParseTraceArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        fprintf(stderr, "swftrace: %s\n%s", error.what(), TraceUsage);
        return 2;
    }
    if (options.Help) {
        printf("%s", TraceUsage);
        return 0;
    }

    // The clock moves by whole frames, so a run gives the same lines every time.
    long frame = 0;
    double frameLength = 0;
    std::mt19937 chance(1);
    sScriptHooks hooks;
    hooks.Trace = [](const std::string& line) { PrintLine(stdout, line); };
    hooks.Note = [](const std::string& line) { PrintLine(stderr, "swftrace: " + line); };
    hooks.Time = [&] { return frame * frameLength; };
    hooks.Random = [&chance](uint32_t limit) {
        return limit == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, limit - 1)(chance);
    };
    // fscommand("quit") ends the run once the frame it came in is over.
    bool quit = false;
    hooks.FSCommand = [&quit](const std::string& command, const std::string&) {
        quit = quit || command == "quit";
    };
    cMoviePlayer player(hooks);
    std::string error;
    if (!player.LoadFile(options.Movie, error)) {
        fprintf(stderr, "swftrace: %s\n", error.c_str());
        return 1;
    }
    std::string unsupported = UnsupportedScriptsNote(player.Movie()->File);
    if (!unsupported.empty())
        fprintf(stderr, "swftrace: %s: %s\n", options.Movie.c_str(), unsupported.c_str());
    frameLength = player.FrameRate() > 0 ? 1000.0 / player.FrameRate() : 0;
    for (frame = 0; frame < options.Frames && !quit; ++frame)
        player.Tick();
    fflush(stdout);
    return 0;
}

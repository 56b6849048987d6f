#include "tools/swfplay/options.h"

#include "support/wide_text.h"
#include "tools/common/tool_arguments.h"

const char* const Usage =
    "usage: swfplay MOVIE.swf [--var NAME=VALUE]... [--frames N] [--size WxH]\n"
    "\n"
    "Plays a movie in a window and prints each command it sends (\"FSCommand: COMMAND ARGUMENTS\")\n"
    "and each trace line as it comes.\n"
    "  --var NAME=VALUE  sets a variable of the main timeline (also by path: a.b.name) before the start\n"
    "  --frames N        ends after N frames\n"
    "  --size WxH        the window's inner size in pixels (default: the movie's frame size)\n"
    "The program ends when the movie sends the command \"quit\", after N frames, or when the window is closed.\n"
    "Exit code 0 on a normal end, 1 when the movie cannot be played, 2 for a wrong command line.\n";


sPlayOptions ParseArguments(const std::vector<std::wstring>& arguments)
{
    sPlayOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (argument == L"--help" || argument == L"-h") {
            options.Help = true;
            return options;
        }
        bool takesValue = argument == L"--var" || argument == L"--frames" || argument == L"--size";
        if (takesValue && i + 1 == arguments.size())
            throw cUsageError(NarrowText(argument, eTextCoding::Utf8) + " needs a value");
        if (argument == L"--var")
            options.Variables.push_back(AssignmentArgument(arguments[++i]));
        else if (argument == L"--frames")
            options.Frames = WholeNumberArgument(arguments[++i], MaxFrames, "a frame count");
        else if (argument == L"--size")
            SizeArgument(arguments[++i], MaxWindowSide, options.Width, options.Height);
        else
            MovieArgument(argument, options.Movie);
    }
    if (options.Movie.empty())
        throw cUsageError("no movie given");
    return options;
}

#include "tools/swfplay/options.h"

#include "player/control/movie_text.h"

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

namespace {

// A whole decimal number from 1 to limit.
bool ParseCount(const std::wstring& text, long limit, long& count)
{
    if (text.empty() || text.size() > 10)
        return false;
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
    }
    if (value < 1 || value > limit)
        return false;
    count = static_cast<long>(value);
    return true;
}

void ParseSize(const std::wstring& text, sPlayOptions& options)
{
    size_t x = text.find_first_of(L"xX");
    long width = 0, height = 0;
    if (x == std::wstring::npos || !ParseCount(text.substr(0, x), MaxWindowSide, width) ||
        !ParseCount(text.substr(x + 1), MaxWindowSide, height))
        throw cUsageError("a size is WIDTHxHEIGHT, each from 1 to " + std::to_string(MaxWindowSide) + ": '" +
                          Utf8Text(text) + "'");
    options.Width = static_cast<int>(width);
    options.Height = static_cast<int>(height);
}

void ParseVariable(const std::wstring& text, sPlayOptions& options)
{
    size_t equals = text.find(L'=');
    if (equals == std::wstring::npos || equals == 0)
        throw cUsageError("a variable is NAME=VALUE: '" + Utf8Text(text) + "'");
    options.Variables.push_back({text.substr(0, equals), text.substr(equals + 1)});
}

}  // namespace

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
            throw cUsageError(Utf8Text(argument) + " needs a value");
        if (argument == L"--var") {
            ParseVariable(arguments[++i], options);
        } else if (argument == L"--frames") {
            if (!ParseCount(arguments[++i], MaxFrames, options.Frames))
                throw cUsageError("a frame count is a whole number from 1 to " + std::to_string(MaxFrames) + ": '" +
                                  Utf8Text(arguments[i]) + "'");
        } else if (argument == L"--size") {
            ParseSize(arguments[++i], options);
        } else if (argument.size() > 1 && argument[0] == L'-') {
            throw cUsageError("unknown option '" + Utf8Text(argument) + "'");
        } else if (options.Movie.empty()) {
            options.Movie = argument;
        } else {
            throw cUsageError("one movie only: '" + Utf8Text(argument) + "'");
        }
    }
    if (options.Movie.empty())
        throw cUsageError("no movie given");
    return options;
}

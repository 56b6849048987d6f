#include "tools/swfrender/options.h"

#include <string_view>

#include "support/wide_text.h"
#include "tools/common/tool_arguments.h"

const char* const Usage =
    "usage: swfrender MOVIE.swf --frame N [--size WxH] [--var NAME=VALUE]... [--mouse X,Y[,down]]...\n"
    "                 [--audio OUT.wav] -o OUT.bmp\n"
    "\n"
    "Plays a movie without a window up to frame N, scripts included, and writes that frame as a 24-bit\n"
    "Windows bitmap file.\n"
    "  --frame N         the frame to draw, counting the frames played from 1\n"
    "  --size WxH        the picture's size in pixels (default: the movie's frame size); the movie is\n"
    "                    fitted in whole and centred, the bands beside it in the background colour\n"
    "  --var NAME=VALUE  sets a variable of the main timeline (also by path: a.b.name) before the start\n"
    "  --mouse X,Y[,down]  after the frames, moves the mouse to X,Y of the stage (pixels from its top\n"
    "                    left corner); with down, presses its button there and holds it\n"
    "  --audio OUT.wav   also writes the sound the movie made over frames 1 to N (44.1 kHz, 16-bit\n"
    "                    stereo, at most ten minutes), as a wave file\n"
    "  -o OUT.bmp        the picture file to write\n"
    "Exit code 0 when the picture is written, 1 when the movie cannot be played or the picture cannot be\n"
    "written, 2 for a wrong command line.\n";

namespace {

// X,Y or X,Y,down, each number within the stage's twips.
sMouseStep MouseArgument(const std::wstring& text)
{
    sMouseStep step;
    std::wstring rest = text;
    constexpr std::wstring_view Down = L",down";
    if (rest.size() > Down.size() && rest.compare(rest.size() - Down.size(), Down.size(), Down) == 0) {
        step.Down = true;
        rest.resize(rest.size() - Down.size());
    }
    size_t comma = rest.find(L',');
    auto coordinate = [](const std::wstring& digits, int& value) {
        constexpr int Limit = 1 << 20;
        if (digits.empty() || digits.size() > 7 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
            return false;
        value = std::stoi(digits);
        return value <= Limit;
    };
    if (comma == std::wstring::npos || !coordinate(rest.substr(0, comma), step.X) ||
        !coordinate(rest.substr(comma + 1), step.Y))
        throw cUsageError("a mouse position is X,Y or X,Y,down, in whole pixels: '" + NarrowText(text, eTextCoding::Utf8) + "'");
    return step;
}

}  // namespace

sRenderOptions ParseArguments(const std::vector<std::wstring>& arguments)
{
    sRenderOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        if (argument == L"--help" || argument == L"-h") {
            options.Help = true;
            return options;
        }
        bool takesValue = argument == L"--frame" || argument == L"--size" || argument == L"--var" ||
                          argument == L"--mouse" || argument == L"--audio" || argument == L"-o";
        if (takesValue && i + 1 == arguments.size())
            throw cUsageError(NarrowText(argument, eTextCoding::Utf8) + " needs a value");
        if (argument == L"--frame") {
            options.Frame = WholeNumberArgument(arguments[++i], MaxFrameNumber, "a frame");
        } else if (argument == L"--size") {
            SizeArgument(arguments[++i], MaxPictureSide, options.Width, options.Height);
        } else if (argument == L"--var") {
            options.Variables.push_back(AssignmentArgument(arguments[++i]));
        } else if (argument == L"--mouse") {
            options.Mouse.push_back(MouseArgument(arguments[++i]));
        } else if (argument == L"--audio") {
            options.Audio = arguments[++i];
        } else if (argument == L"-o") {
            if (!options.Output.empty())
                throw cUsageError("one output file only: '" + NarrowText(arguments[i + 1], eTextCoding::Utf8) + "'");
            options.Output = arguments[++i];
        } else {
            MovieArgument(argument, options.Movie);
        }
    }
    if (options.Movie.empty())
        throw cUsageError("no movie given");
    if (options.Frame == 0)
        throw cUsageError("no frame given (--frame N)");
    if (options.Output.empty())
        throw cUsageError("no output file given (-o OUT.bmp)");
    return options;
}

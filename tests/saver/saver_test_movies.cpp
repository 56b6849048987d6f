#include "tests/saver/saver_test_movies.h"

#include "movie_writer/action_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"

const char* const MovieVariableNames[8] = {"SS_Year",  "SS_Month", "SS_Day",   "SS_RunCount",
                                           "SS_Sound", "SS_Sound3", "SS_Music", "SS_Interactive"};

namespace {

constexpr uint16_t ShapeId = 1;

// FSCommand command with the text that arguments pushes (GetURL2).
std::string SendCommand(const std::string& command, const std::string& arguments)
{
    return PushString("FSCommand:" + command) + arguments + OpWith(0x9A, std::string(1, '\0'));
}

std::string Concatenated(const std::string& first, const std::string& second)
{
    return first + second + Op(0x21);  // StringAdd
}

std::string VariableReport(const std::string& name)
{
    std::string text = PushString(name);
    for (const char* variable : MovieVariableNames)
        text = Concatenated(Concatenated(text, PushString(std::string(" ") + variable + "=")), GetVar(variable));
    return SendCommand("seen", text);
}

std::string KeyReport()
{
    std::string code = CallMethod(GetVar("Key"), "getCode", {});
    return SendCommand("key", Concatenated(Concatenated(code, PushString(" ")), GetVar("SS_Interactive")));
}

// Three bars in the movie's colour and its halves, on a dark stage.
std::string Scenery(uint32_t color)
{
    cShapeBuilder shape(3);
    uint32_t full = shape.SolidFill(0xFF000000 | color);
    uint32_t half = shape.SolidFill(0xFF000000 | ((color >> 1) & 0x7F7F7F));
    shape.Rectangle(40 * 20, 60 * 20, 100 * 20, 180 * 20, full);
    shape.Rectangle(150 * 20, 30 * 20, 100 * 20, 240 * 20, half);
    shape.Rectangle(260 * 20, 90 * 20, 100 * 20, 120 * 20, full);
    std::string background = Tag(9, std::string{'\x10', '\x10', '\x20'});
    sTestPlace place;
    place.Depth = 1;
    place.CharacterId = ShapeId;
    return background + shape.Tag(ShapeId, 0, 400 * 20, 0, 300 * 20) + PlaceObject2(place);
}

}  // namespace

std::string SaverTestMovieFile(const sSaverTestMovie& movie)
{
    ::sTestMovie file;
    file.Version = 6;
    file.FrameRate = 30 << 8;
    std::string tags = Scenery(movie.Color);
    if (movie.QuitFrame == 0) {
        file.FrameCount = 2;
        tags += DoAction(KeyReport()) + ShowFrame() + DoAction(KeyReport()) + ShowFrame();
    } else {
        file.FrameCount = static_cast<uint16_t>(movie.QuitFrame);
        tags += DoAction(VariableReport(movie.Name)) + ShowFrame();
        for (int frame = 2; frame < movie.QuitFrame; ++frame)
            tags += ShowFrame();
        tags += DoAction(GetUrl("FSCommand:" + movie.QuitCommand, "") + Op(0x07)) + ShowFrame();
    }
    file.Tags = tags + Tag(0, "");
    return MovieFile(file);
}

#include "tests/e2e/saver_builder.h"

#include "movie_writer/action_writer.h"
#include "movie_writer/block_glyphs.h"
#include "movie_writer/button_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/swf/button.h"
#include "tests/common/process.h"
#include "tests/common/scratch_dir.h"

namespace {

std::string ColorMovie(const sTestSaverMovie& movie)
{
    sTestMovie file;
    file.Version = 6;
    file.FrameRate = 12 << 8;
    file.FrameCount = static_cast<uint16_t>(movie.Frames + 1);
    file.Tags = BackgroundColor(movie.Color) + movie.Content;
    for (int frame = 0; frame < movie.Frames; ++frame)
        file.Tags += ShowFrame();
    file.Tags += DoAction(GetUrl("FSCommand:quit", "")) + ShowFrame() + Tag(0, "");
    return MovieFile(file);
}

// text as a JSON string, quotes included.
std::string JsonText(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string MovieEntry(size_t index, const sTestSaverMovie& movie)
{
    std::string entry =
        "{\"file\": " + JsonText(TestMovieFileName(index)) + ", \"key_action\": " + JsonText(movie.KeyAction);
    if (!movie.Key.empty())
        entry += ", \"key\": " + JsonText(movie.Key);
    if (!movie.Link.empty())
        entry += ", \"link\": " + JsonText(movie.Link);
    if (!movie.Next.empty())
        entry += ", \"next\": " + movie.Next;
    return entry + "}";
}

}  // namespace

std::string CounterContent()
{
    cShapeBuilder up, over;
    up.Rectangle(400, 1200, 3200, 3200, up.SolidFill(0xFFE02020));
    over.Rectangle(400, 1200, 3200, 3200, over.SolidFill(0xFFE08020));
    std::vector<sTestButtonRecord> records = {{ButtonState::Up | ButtonState::HitTest, 1, 1, {}, {}},
                                              {ButtonState::Over | ButtonState::Down, 2, 1, {}, {}}};
    std::string addOne = SetVar("count", GetVar("count") + PushInt(1) + Op(0x47));
    sTestEditText field;
    field.Id = 4;
    field.Left = 220 * 20;
    field.Top = 60 * 20;
    field.Right = 390 * 20;
    field.Bottom = 240 * 20;
    field.Font = 3;
    field.Height = 160 * 20;
    field.Color = 0xFF2040E0;
    field.UseOutlines = true;
    field.ReadOnly = true;
    field.Border = true;
    field.Variable = "count";
    return up.Tag(1, 400, 3600, 1200, 4400) + over.Tag(2, 400, 3600, 1200, 4400) +
           DefineButton2(5, records, {{ButtonCondition::OverDownToOverUp, addOne}}) +
           BlockGlyphs::FontTag(3, "Block") + DefineEditText(field) + DoAction(SetVar("count", PushInt(0))) +
           PlaceObject2({1, 5, false, false, 0, 0, ""}) + PlaceObject2({2, 4, false, false, 0, 0, ""});
}

std::string TestMovieFileName(size_t index)
{
    return "e2e_movie" + std::to_string(index + 1) + ".swf";
}

std::string BuildTestSaver(const std::string& folder, const std::string& name,
                           const std::vector<sTestSaverMovie>& movies, std::string& error)
{
    std::string entries;
    for (size_t i = 0; i < movies.size(); ++i) {
        WriteWholeFile(folder + "\\" + TestMovieFileName(i), ColorMovie(movies[i]));
        entries += (i == 0 ? "" : ", ") + MovieEntry(i, movies[i]);
    }
    std::string manifest = "{\"title\": \"E2E " + name + "\", \"company\": \"Velmorantix Tests\", "
                           "\"flash_version\": 6, \"movies\": [" + entries + "]}";
    std::string manifestPath = folder + "\\" + name + ".json";
    WriteWholeFile(manifestPath, manifest);
    std::string output = folder + "\\" + name + ".scr";
    sProcessResult result =
        RunToolBeside("saverpak.exe", {"build", manifestPath, "-o", output, "--saver", ProgramBeside("velmorantix.scr")});
    if (result.ExitCode != 0) {
        error = result.Err;
        return std::string();
    }
    return output;
}

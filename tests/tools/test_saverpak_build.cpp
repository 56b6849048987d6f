#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pak/pak_file_saver.h"
#include "pak/pak_movie.h"
#include "tests/common/scratch_dir.h"
#include "tests/image/bmp_writer.h"
#include "tests/image/jpeg_writer.h"
#include "tests/pak/media_package.h"
#include "tests/tools/saverpak_runner.h"
#include "tests/tools/tool_test_movies.h"

using nlohmann::json;

namespace {

// A folder with the files of a screen saver and its manifest.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteWholeFile(Dir.File("intro.swf"), ToolTestMovie(5, false, "intro"));
        WriteWholeFile(Dir.File("stars.swf"), ToolTestMovie(6, true, "stars"));
        WriteWholeFile(Dir.File("preview.jpg"), JpegBytes(FlatJpeg(8, 6, {0, 0, 200})));
        sTestBmp logo;
        logo.BitCount = 8;
        logo.Width = 48;
        logo.Height = 16;
        logo.Palette = GreyPalette(256);
        logo.Data = std::string(48 * 16, '\x40');
        WriteWholeFile(Dir.File("logo.bmp"), BmpFile(logo));
        WriteWholeFile(Dir.File("host.scr"), "MZ" + std::string(5000, 'h'));
        Manifest = {
            {"title", "Night Sky"},
            {"company", "Acme"},
            {"flash_version", 6},
            {"preview", "preview.jpg"},
            {"settings",
             {{"caption", "Night Sky Settings"},
              {"logo", "logo.bmp"},
              {"sound", "sound-and-music"},
              {"links",
               {{{"link", "http://example.com/"}, {"label", "Home"}, {"left", 0}, {"top", 0}, {"right", 40}, {"bottom", 10}},
                {{"link", "<registry,Software\\Acme\\Night Sky,Link>"}, {"label", ""}, {"left", 1}, {"top", 2},
                 {"right", 3}, {"bottom", 4}}}}}},
            {"movies",
             {{{"file", "intro.swf"}, {"key_action", "interactive"}, {"key", "space"}},
              {{"file", "stars.swf"}, {"key_action", "open-link"}, {"key", 65}, {"link", "http://example.com/more"}}}}};
    }

    std::string ManifestPath()
    {
        std::string path = Dir.File("manifest.json");
        WriteWholeFile(path, Manifest.dump(2));
        return path;
    }

    sProcessResult Build(const std::string& output, std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments = {"build", ManifestPath(), "-o", output};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunSaverpak(arguments);
    }

    cScratchDir Dir;
    json Manifest;
};

}  // namespace

TEST_F(BuildTest, BuildsAScreenSaverBehindTheGivenProgram)
{
    Manifest["settings"]["links"][0]["bottom"] = 20;
    std::string saver = Dir.File("night.scr");
    sProcessResult result = Build(saver, {"--saver", Dir.File("host.scr")});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    // One line per movie and picture, and the totals.
    for (const char* line : {"movie 1: intro.swf (", "movie 2: stars.swf (", "), next: quit\n", "picture 1: preview.jpg (",
                             "picture 2: logo.bmp (", "2 movie(s), 2 picture(s): "})
        EXPECT_NE(result.Err.find(line), std::string::npos) << line << "\n" << result.Err;
    EXPECT_EQ(result.Err.find("stored "), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("warning: " + Dir.File("manifest.json") +
                              ": settings.links[0]: reaches to 40,20, but the logo is 48 x 16 pixels"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Err.find("settings.links[1]"), std::string::npos) << result.Err;

    std::string bytes = ReadWholeFile(saver);
    EXPECT_EQ(bytes.substr(0, 5002), ReadWholeFile(Dir.File("host.scr")));
    cPakFile_Saver pak(saver, true);
    EXPECT_EQ(pak.Header.Base, 5002u);
    EXPECT_STREQ(pak.Info->Title(), "Night Sky");
    EXPECT_EQ(pak.Info->RequiredFlashVersion(), 6u);
    EXPECT_EQ(pak.CountOfType(PakTypes::MovieData), 2u);
    cPakMovie first(pak, true, 1), second(pak, true, 2);
    EXPECT_STREQ(first.FileName(), "intro.swf");
    EXPECT_EQ(first.KeyAction(), kaInteractive);
    EXPECT_EQ(first.KeyCode(), 0x20u);
    EXPECT_EQ(second.KeyAction(), kaOpenLink);
    EXPECT_STREQ(second.Link, "http://example.com/more");
    CreateDirectoryA(Dir.File("temp").c_str(), nullptr);
    second.Extract(Dir.File("temp").c_str());
    EXPECT_EQ(ReadWholeFile(second.TempPath), ReadWholeFile(Dir.File("stars.swf")));

    sProcessResult check = RunSaverpak({"check", saver});
    EXPECT_EQ(check.ExitCode, 0u) << check.Out;
    EXPECT_EQ(check.Out, "no problems found\n");
    std::string info = RunSaverpak({"info", saver}).Out;
    EXPECT_NE(info.find("(stored as \"<registry,Software\\Acme\\Night Sky,Link>\", which does not resolve"),
              std::string::npos)
        << info;
}

TEST_F(BuildTest, AnOutputFolderThatIsNotThereIsNamedInTheError)
{
    std::string saver = Dir.File("missing\\night.scr");
    sProcessResult result = Build(saver, {"--saver", Dir.File("host.scr")});
    EXPECT_EQ(result.ExitCode, 1u);
    EXPECT_NE(result.Err.find("to " + saver), std::string::npos) << result.Err;
    EXPECT_FALSE(FileExists(saver));
}

TEST_F(BuildTest, BuildsAPackageOfItsOwnQuietlyAndTheSameEveryTime)
{
    sProcessResult first = Build(Dir.File("one.pak"), {"--quiet"});
    ASSERT_EQ(first.ExitCode, 0u) << first.Err;
    EXPECT_EQ(first.Err, "");
    ASSERT_EQ(Build(Dir.File("two.pak"), {"--quiet"}).ExitCode, 0u);
    std::string one = ReadWholeFile(Dir.File("one.pak"));
    EXPECT_EQ(one, ReadWholeFile(Dir.File("two.pak")));
    cPakFile pak(Dir.File("one.pak"), true);
    EXPECT_EQ(pak.Header.Base, 0u);
}

TEST_F(BuildTest, UnpackAndBuildAgainGiveTheSameScreenSaver)
{
    // Two pictures of the same name from different folders.
    CreateDirectoryA(Dir.File("more").c_str(), nullptr);
    std::string otherLogo = ReadWholeFile(Dir.File("logo.bmp"));
    otherLogo.back() = '\x41';
    WriteWholeFile(Dir.File("more\\logo.bmp"), otherLogo);
    Manifest["preview"] = "more\\logo.bmp";
    Manifest["next"] = 45;
    Manifest["movies"][1]["next"] = "after-last-frame";
    std::string saver = Dir.File("night.scr");
    ASSERT_EQ(Build(saver, {"--saver", Dir.File("host.scr"), "--quiet"}).ExitCode, 0u);

    std::string unpacked = Dir.File("unpacked");
    sProcessResult unpack = RunSaverpak({"unpack", saver, unpacked});
    ASSERT_EQ(unpack.ExitCode, 0u) << unpack.Err;
    EXPECT_EQ(ReadWholeFile(unpacked + "\\logo.bmp"), otherLogo);
    EXPECT_EQ(ReadWholeFile(unpacked + "\\2\\logo.bmp"), ReadWholeFile(Dir.File("logo.bmp")));
    json manifest = json::parse(ReadWholeFile(unpacked + "\\manifest.json"));
    EXPECT_EQ(manifest["movies"][0]["next"], 45);
    EXPECT_EQ(manifest["movies"][1]["next"], "after-last-frame");
    sProcessResult again = RunSaverpak(
        {"build", unpacked + "\\manifest.json", "-o", Dir.File("again.scr"), "--saver", Dir.File("host.scr"), "--quiet"});
    ASSERT_EQ(again.ExitCode, 0u) << again.Err;
    EXPECT_EQ(ReadWholeFile(Dir.File("again.scr")), ReadWholeFile(saver));

    sProcessResult refused = RunSaverpak({"unpack", saver, unpacked});
    EXPECT_EQ(refused.ExitCode, 1u);
    EXPECT_NE(refused.Err.find("exists and holds files"), std::string::npos) << refused.Err;
    sProcessResult forced = RunSaverpak({"unpack", saver, unpacked, "--force"});
    EXPECT_EQ(forced.ExitCode, 0u) << forced.Err;

    std::string info = RunSaverpak({"info", saver}).Out;
    EXPECT_NE(info.find("movie 1: file \"intro.swf\""), std::string::npos) << info;
    EXPECT_NE(info.find("next after 45 seconds\n"), std::string::npos) << info;
    EXPECT_NE(info.find("next after-last-frame\n"), std::string::npos) << info;
}

TEST_F(BuildTest, VerboseListsEveryObjectStored)
{
    sProcessResult result = Build(Dir.File("night.pak"), {"--verbose"});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_NE(result.Err.find("stored FLPR 1 ("), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("stored PSTR "), std::string::npos) << result.Err;
}

TEST_F(BuildTest, RefusesAHostThatCarriesAPackageAlready)
{
    std::string first = Dir.File("first.scr");
    ASSERT_EQ(Build(first, {"--saver", Dir.File("host.scr"), "--quiet"}).ExitCode, 0u);
    std::string before = ReadWholeFile(first);
    sProcessResult second = Build(Dir.File("second.scr"), {"--saver", first});
    EXPECT_EQ(second.ExitCode, 1u);
    EXPECT_NE(second.Err.find(first + " carries a package already"), std::string::npos) << second.Err;
    EXPECT_FALSE(FileExists(Dir.File("second.scr")));
    EXPECT_EQ(ReadWholeFile(first), before);
}

TEST_F(BuildTest, ReportsEveryManifestProblemAndWritesNothing)
{
    WriteWholeFile(Dir.File("notflash.swf"), "GIF89a");
    WriteWholeFile(Dir.File("tiny.swf"), "FWS\x05");
    std::string compressed = ToolTestMovie(6, true);
    WriteWholeFile(Dir.File("broken.swf"), compressed.substr(0, 8) + std::string(compressed.size() - 8, 'x'));
    std::string whole = ToolTestMovie(6, false, "a long enough frame label");
    WriteWholeFile(Dir.File("cut.swf"), whole.substr(0, whole.size() - 10));
    WriteWholeFile(Dir.File("Intro.SWF"), ToolTestMovie(5, false, "other"));
    std::string longName = std::string(129, 'n') + ".swf";
    WriteWholeFile(Dir.File(longName), ToolTestMovie(5, false));
    WriteWholeFile(Dir.File("broken.jpg"), "not a picture");
    WriteWholeFile(Dir.File("old.scr"), "previous screen saver");
    const struct {
        const char* what;
        void (*change)(json&);
        std::string field;
        std::string message;
    } cases[] = {
        {"missing file", [](json& m) { m["movies"][0]["file"] = "gone.swf"; }, "movies[0].file \"gone.swf\"",
         "there is no such file (looked for "},
        {"4-byte movie", [](json& m) { m["movies"][0]["file"] = "tiny.swf"; }, "movies[0].file \"tiny.swf\"",
         "the player cannot load it: "},
        {"broken compressed movie", [](json& m) { m["movies"][0]["file"] = "broken.swf"; },
         "movies[0].file \"broken.swf\"", "cannot load it"},
        {"cut-off movie", [](json& m) { m["movies"][0]["file"] = "cut.swf"; }, "movies[0].file \"cut.swf\"",
         "the movie is cut off"},
        {"two movies of one name", [](json& m) { m["movies"][1]["file"] = "Intro.SWF"; },
         "movies[1].file \"Intro.SWF\"", "has the name of movies[0].file"},
        {"movie name too long for the temporary folder",
         [](json& m) { m["movies"][0]["file"] = std::string(129, 'n') + ".swf"; },
         "movies[0].file \"" + std::string(129, 'n') + ".swf\"",
         "at most 128"},
        {"key that is no key", [](json& m) { m["movies"][0]["key"] = 300; }, "movies[0].key", "from 1 to 254"},
        {"broken registry reference", [](json& m) { m["movies"][1]["link"] = "<registry,broken"; }, "movies[1].link",
         "broken registry reference"},
        {"broken registry reference of an area",
         [](json& m) { m["settings"]["links"][1]["link"] = "<REGISTRY,Software\\Acme>"; }, "settings.links[1].link",
         "broken registry reference"},
        {"backslash in the title", [](json& m) { m["title"] = "Night\\Sky"; }, "title", "backslash"},
        {"backslash in the company", [](json& m) { m["company"] = "Acme\\Sub"; }, "company", "backslash"},
        {"control character in the caption", [](json& m) { m["settings"]["caption"] = "Night\nSky"; },
         "settings.caption", "control characters"},
        {"control character in a label", [](json& m) { m["settings"]["links"][0]["label"] = "Ho\tme"; },
         "settings.links[0].label", "control characters"},
        {"unknown next rule", [](json& m) { m["movies"][0]["next"] = "never"; }, "movies[0].next", "after-last-frame"},
        {"no seconds", [](json& m) { m["next"] = 0; }, "next", "from 1 to"},
        {"picture that does not decode", [](json& m) { m["preview"] = "broken.jpg"; }, "preview \"broken.jpg\"",
         "does not decode"},
        {"picture of unknown type", [](json& m) { m["settings"]["logo"] = "intro.swf"; },
         "settings.logo \"intro.swf\"", "picture type is unknown"},
        {"not a Flash movie", [](json& m) { m["movies"][1]["file"] = "notflash.swf"; },
         "movies[1].file \"notflash.swf\"", "not a Flash movie"},
        {"long title", [](json& m) { m["title"] = std::string(64, 't'); }, "title", "at most 63"},
        {"long company", [](json& m) { m["company"] = std::string(70, 'c'); }, "company", "at most 63"},
        {"long link", [](json& m) { m["settings"]["links"][0]["link"] = std::string(300, 'l'); },
         "settings.links[0].link", "at most 299"},
        {"eleven link areas",
         [](json& m) {
             for (int i = 0; i < 9; ++i)
                 m["settings"]["links"].push_back(m["settings"]["links"][0]);
         },
         "settings.links", "at most 10"},
        {"negative rectangle", [](json& m) { m["settings"]["links"][0]["left"] = -1; }, "settings.links[0]",
         "negative or inverted"},
        {"inverted rectangle", [](json& m) { m["settings"]["links"][0]["bottom"] = -5; }, "settings.links[0]",
         "negative or inverted"},
        {"key action without key", [](json& m) { m["movies"][0].erase("key"); }, "movies[0].key", "needs a key"},
        {"open-link without link", [](json& m) { m["movies"][1].erase("link"); }, "movies[1].link", "needs a link"},
        {"unknown field", [](json& m) { m["titel"] = "typo"; }, "titel", "unknown field"},
        {"unknown nested field", [](json& m) { m["movies"][0]["kee"] = "space"; }, "movies[0].kee", "unknown field"},
        {"unknown key name", [](json& m) { m["movies"][0]["key"] = "spacebar"; }, "movies[0].key", "unknown key name"},
        {"unknown sound option", [](json& m) { m["settings"]["sound"] = "loud"; }, "settings.sound", "one of"},
        {"no movies", [](json& m) { m["movies"] = json::array(); }, "movies", "at least one movie"},
        {"movie name that is a device", [](json& m) { m["movies"][0]["file"] = "con.swf"; },
         "movies[0].file \"con.swf\"", ""},
    };
    std::string output = Dir.File("old.scr");
    for (const auto& c : cases) {
        SetUp();
        c.change(Manifest);
        sProcessResult result = Build(output);
        EXPECT_EQ(result.ExitCode, 1u) << c.what;
        EXPECT_NE(result.Err.find(": " + c.field + ": "), std::string::npos) << c.what << ":\n" << result.Err;
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << c.what << ":\n" << result.Err;
        EXPECT_EQ(ReadWholeFile(output), "previous screen saver") << c.what;
        EXPECT_FALSE(FileExists(output + ".partial")) << c.what;
    }
}

TEST_F(BuildTest, WarnsAboutMoviesThatAreNeverPlayed)
{
    json movies = json::array();
    for (int i = 0; i < 31; ++i) {
        std::string name = "movie" + std::to_string(i) + ".swf";
        WriteWholeFile(Dir.File(name), ToolTestMovie(5, false, name));
        movies.push_back({{"file", name}});
    }
    Manifest["movies"] = movies;
    sProcessResult result = Build(Dir.File("many.pak"), {"--quiet"});
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_NE(result.Err.find("warning"), std::string::npos);
    EXPECT_NE(result.Err.find("only the first 30"), std::string::npos) << result.Err;
}

TEST_F(BuildTest, WarnsAboutMoviesWhoseScriptsThePlayerDoesNotRun)
{
    // A version 9 movie: a frame rectangle of no bits, 24 frames per second,
    // one frame; then a DoABC tag of 12 bytes (code 82), ShowFrame and End.
    std::string tags = std::string("\x8C\x14\x01\0\0\0main\0abc", 14) + std::string("\x40\0\0\0", 4);
    std::string header = std::string("\0\0\x18\x01\0", 5);
    size_t length = 8 + header.size() + tags.size();
    WriteWholeFile(Dir.File("game.swf"), "FWS\x09" + std::string{static_cast<char>(length), 0, 0, 0} + header + tags);
    Manifest["movies"] = json::array({{{"file", "intro.swf"}}, {{"file", "game.swf"}}});
    Manifest["flash_version"] = 9;
    std::string saver = Dir.File("game.scr");
    sProcessResult result = Build(saver, {"--saver", Dir.File("host.scr"), "--quiet"});
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_NE(result.Err.find("warning: " + Dir.File("manifest.json") + ": movies[1].file: game.swf: its scripts are "
                              "in the third action format (1 DoABC tag, file version 9)"),
              std::string::npos)
        << result.Err;
    EXPECT_EQ(result.Err.find("intro.swf"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("warning: " + Dir.File("manifest.json") + ": flash_version: asks for version 9; the "
                              "screen saver's player reports version 8"),
              std::string::npos)
        << result.Err;

    sProcessResult check = RunSaverpak({"check", saver});
    EXPECT_EQ(check.ExitCode, 0u) << check.Out;
    EXPECT_NE(check.Out.find("warning: movie 2 (\"game.swf\"): its scripts are in the third action format"),
              std::string::npos)
        << check.Out;
    EXPECT_NE(check.Out.find("no problems found"), std::string::npos) << check.Out;
}

TEST(SaverpakCheck, ReportsEachKindOfDamage)
{
    cScratchDir dir;
    cTestTexts texts(700);
    std::string jpeg = JpegBytes(FlatJpeg(4, 4, {1, 2, 3}));
    const std::string movie = ToolTestMovie(5, false);
    const std::string cut = movie.substr(0, movie.size() - 3);
    const struct {
        const char* what;
        std::vector<sTestObject> objects;
        std::string problem;
    } cases[] = {
        {"no saver description", MovieObjects({1, "a.swf", 1}, texts) + std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}},
         "saver description: Pak not found."},
        {"no movie data", SaverObjects("T", "C"), "movies: there is no movie data"},
        {"movie data that is no movie",
         SaverObjects("T", "C") + MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, "GIF89a"}},
         "movie 1 (\"a.swf\"): the player cannot load it: The file is not a Flash movie."},
        {"movie data cut off",
         SaverObjects("T", "C") + MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, cut}},
         "movie 1 (\"a.swf\"): the movie is cut off"},
        {"picture file name with a folder",
         SaverObjects("T", "C", 5, 3) + PictureObjects(3, 2, 4, texts, "..\\..\\planted.bat") +
             MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}, {PakTypes::ImageData, 4, jpeg}},
         "picture 3 (\"..\\..\\planted.bat\"): the file name holds a directory or drive"},
        {"missing movie record",
         SaverObjects("T", "C") + MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}, {PakTypes::MovieData, 2, movie}},
         "movie 2: Pak not found."},
        {"movie file name with a folder",
         SaverObjects("T", "C") + MovieObjects({1, "..\\a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}},
         "movie 1 (\"..\\a.swf\"): The movie file name \"..\\a.swf\" holds a directory or drive."},
        {"preview that does not decode",
         SaverObjects("T", "C", 5, 3) + PictureObjects(3, 2, 4, texts) + MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}, {PakTypes::ImageData, 4, "bad"}},
         "preview picture: The file format is invalid"},
        {"picture without data",
         SaverObjects("T", "C") + PictureObjects(3, 1, 9, texts) + MovieObjects({1, "a.swf", 1}, texts) +
             std::vector<sTestObject>{{PakTypes::MovieData, 1, movie}},
         "picture 3: "},
    };
    for (const auto& c : cases) {
        std::string path = dir.File("damaged.scr");
        WriteWholeFile(path, BuildPackageImage(c.objects, "MZ"));
        sProcessResult result = RunSaverpak({"check", path});
        EXPECT_EQ(result.ExitCode, 1u) << c.what;
        EXPECT_NE(result.Out.find("problem: " + c.problem), std::string::npos) << c.what << ":\n" << result.Out;
    }

    std::string good = dir.File("good.scr");
    WriteWholeFile(good, BuildPackageImage(SaverObjects("T", "C", 5, 3) + PictureObjects(3, 2, 4, texts) +
                                               MovieObjects({1, "a.swf", 1}, texts) +
                                               std::vector<sTestObject>{{PakTypes::MovieData, 1, movie},
                                                                        {PakTypes::ImageData, 4, jpeg}},
                                           "MZ"));
    EXPECT_EQ(RunSaverpak({"check", good}).ExitCode, 0u);
}

TEST_F(BuildTest, AManifestProblemIsToldOnceWhereItIs)
{
    std::string path = Dir.File("manifest.json");
    WriteWholeFile(path, "{\n  \"title\": \"Night Sky\",\n  \"company\" \"Acme\"\n}\n");
    sProcessResult broken = RunSaverpak({"build", path, "-o", Dir.File("x.pak")});
    EXPECT_EQ(broken.ExitCode, 1u);
    EXPECT_NE(broken.Err.find("(manifest): is not valid JSON: line 3, column 18: "), std::string::npos) << broken.Err;
    EXPECT_EQ(broken.Err.find("is required"), std::string::npos) << broken.Err;
    EXPECT_NE(broken.Err.find("1 problem(s)"), std::string::npos) << broken.Err;

    Manifest["title"] = 5;
    Manifest["movies"][0]["file"] = json::array();
    sProcessResult typed = Build(Dir.File("x.pak"));
    EXPECT_EQ(typed.ExitCode, 1u);
    EXPECT_NE(typed.Err.find(": title: must be a text"), std::string::npos) << typed.Err;
    EXPECT_NE(typed.Err.find(": movies[0].file: must be a text"), std::string::npos) << typed.Err;
    EXPECT_EQ(typed.Err.find("is required"), std::string::npos) << typed.Err;
}

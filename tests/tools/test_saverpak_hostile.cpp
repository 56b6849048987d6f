// The package tool against packages made by someone else: stored names
// that would reach outside the output folder, dead entries, damage.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/common/scratch_dir.h"
#include "tests/image/jpeg_writer.h"
#include "tests/pak/media_package.h"
#include "tests/tools/saverpak_runner.h"
#include "tests/tools/tool_test_movies.h"

namespace {

// Every file below folder (paths relative to it), folders not listed.
void ListFiles(const std::string& folder, const std::string& prefix, std::vector<std::string>& files)
{
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder + "\\" + name, prefix + name + "\\", files);
        else
            files.push_back(prefix + name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
}

struct sHostileName {
    const char* stored;
    const char* writtenAs;  // relative to the output folder
};

// Movies and a preview picture stored under names that are no plain file
// names, each with the name unpack must write it under.
const sHostileName HostileMovies[] = {
    {"..\\..\\planted.swf", "planted.swf"}, {"C:\\Windows\\x.swf", "x.swf"}, {"CON.swf", "movie-3.swf"},
    {"movie.swf. ", "movie.swf"},           {"a?b.swf", "a_b.swf"},         {"bell\a.swf", "bell_.swf"},
    {"manifest.json", "2\\manifest.json"},  {"..", "movie-8.swf"},
};
constexpr const char* HostilePreview = "..\\..\\planted.bat";

class HostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA(Dir.File("a").c_str(), nullptr);
        CreateDirectoryA(Dir.File("a\\b").c_str(), nullptr);
        cTestTexts texts(500);
        std::vector<sTestObject> objects = SaverObjects("Night Sky", "Acme", 5, 1) +
                                           PictureObjects(1, 2, 101, texts, HostilePreview) +
                                           std::vector<sTestObject>{{PakTypes::ImageData, 101, Jpeg}};
        int32_t id = 1;
        for (const sHostileName& name : HostileMovies) {
            objects = objects + MovieObjects({id, name.stored, 200 + id}, texts);
            objects.push_back({PakTypes::MovieData, 200 + id, Movie});
            ++id;
        }
        Saver = Dir.File("a\\b\\hostile.scr");
        WriteWholeFile(Saver, BuildPackageImage(objects, "MZ"));
    }

    cScratchDir Dir;
    std::string Saver;
    const std::string Movie = ToolTestMovie(5, false);
    const std::string Jpeg = JpegBytes(FlatJpeg(4, 4, {1, 2, 3}));
};

}  // namespace

TEST_F(HostileTest, UnpackWritesEveryStoredNameAsAPlainFileInsideItsFolder)
{
    std::string out = Dir.File("a\\b\\out");
    sProcessResult result = RunSaverpak({"unpack", Saver, out});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;

    std::vector<std::string> everything;
    ListFiles(Dir.File(""), "", everything);
    std::vector<std::string> expected = {"a\\b\\hostile.scr", "a\\b\\out\\manifest.json", "a\\b\\out\\planted.bat"};
    for (const sHostileName& name : HostileMovies)
        expected.push_back(std::string("a\\b\\out\\") + name.writtenAs);
    std::sort(everything.begin(), everything.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(everything, expected);

    for (const sHostileName& name : HostileMovies) {
        EXPECT_EQ(ReadWholeFile(out + "\\" + name.writtenAs), Movie) << name.stored;
        if (std::string(name.writtenAs).find('\\') == std::string::npos)
            EXPECT_NE(result.Err.find(std::string("the stored name \"") + name.stored + "\""), std::string::npos)
                << name.stored << "\n" << result.Err;
    }
    EXPECT_EQ(ReadWholeFile(out + "\\planted.bat"), Jpeg);
    EXPECT_NE(result.Err.find("written as \"planted.bat\""), std::string::npos) << result.Err;
    EXPECT_EQ(ReadWholeFile(out + "\\manifest.json").find("\"file\": \"manifest.json\""), std::string::npos);
}

TEST_F(HostileTest, CheckRefusesEveryNameByName)
{
    sProcessResult result = RunSaverpak({"check", Saver});
    EXPECT_EQ(result.ExitCode, 1u);
    EXPECT_NE(result.Out.find("problem: picture 1 (\"..\\..\\planted.bat\"): the file name holds a directory"),
              std::string::npos)
        << result.Out;
    int id = 1;
    for (const sHostileName& name : HostileMovies) {
        bool plain = std::string(name.stored) == "manifest.json";
        std::string line = "problem: movie " + std::to_string(id++) + " (\"" + name.stored + "\"): The movie file name";
        EXPECT_EQ(result.Out.find(line) != std::string::npos, !plain) << line << "\n" << result.Out;
    }
}

TEST_F(HostileTest, UnpackIntoAFolderThatHoldsFilesNeedsForceAndAFailureRemovesWhatItWrote)
{
    std::string out = Dir.File("out");
    CreateDirectoryA(out.c_str(), nullptr);
    WriteWholeFile(out + "\\mine.txt", "keep me");
    sProcessResult refused = RunSaverpak({"unpack", Saver, out});
    EXPECT_EQ(refused.ExitCode, 1u);
    EXPECT_NE(refused.Err.find("holds files"), std::string::npos) << refused.Err;

    // A folder where a movie file would go makes the unpacking fail midway.
    CreateDirectoryA((out + "\\x.swf").c_str(), nullptr);
    sProcessResult failed = RunSaverpak({"unpack", Saver, out, "--force"});
    EXPECT_EQ(failed.ExitCode, 1u) << failed.Err;
    std::vector<std::string> left;
    ListFiles(out, "", left);
    EXPECT_EQ(left, std::vector<std::string>{"mine.txt"});
    EXPECT_EQ(ReadWholeFile(out + "\\mine.txt"), "keep me");
}

TEST_F(HostileTest, ReadingCommandsLeaveAPackageWithDeadEntriesAsItWas)
{
    cTestTexts texts(900);
    sTestObject dead{PakTypes::Text, 1, "an old title"};
    dead.Deleted = true;
    std::string image = BuildPackageImage(std::vector<sTestObject>{dead} + SaverObjects("T", "C", 5, 1) +
                                              PictureObjects(1, 2, 101, texts, "p.jpg") +
                                              MovieObjects({1, "a.swf", 201}, texts) +
                                              std::vector<sTestObject>{{PakTypes::ImageData, 101, Jpeg},
                                                                       {PakTypes::MovieData, 201, Movie}},
                                          "MZ");
    std::string path = Dir.File("dead.scr");
    WriteWholeFile(path, image);
    const std::vector<std::vector<std::string>> commands = {
        {"check", path},
        {"info", path},
        {"list", path},
        {"picture", path, "1", Dir.File("p.bmp")},
        {"get", path, "FLPR", "201", Dir.File("movie.swf")},
        {"unpack", path, Dir.File("unpacked")},
    };
    for (const auto& command : commands) {
        sProcessResult result = RunSaverpak(command);
        EXPECT_EQ(result.ExitCode, 0u) << command[0] << ": " << result.Out << result.Err;
        EXPECT_EQ(ReadWholeFile(path), image) << command[0];
        EXPECT_FALSE(FileExists(path + "1")) << command[0];
    }
}

TEST(SaverpakBareSaver, ToolsSayThatTheBareSaverCarriesNoPackage)
{
    cScratchDir dir;
    std::string bare = dir.File("bare.scr");
    WriteWholeFile(bare, "MZ" + std::string(1000, 'p'));
    for (const char* command : {"check", "info"}) {
        sProcessResult result = RunSaverpak({command, bare});
        EXPECT_EQ(result.ExitCode, 1u) << command;
        EXPECT_NE(result.Err.find(bare + ": this screen saver carries no package; build one with saverpak build"),
                  std::string::npos)
            << command << ": " << result.Err;
    }
}

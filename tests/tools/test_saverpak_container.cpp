#include <windows.h>

#include <gtest/gtest.h>

#include "pak/pak_file.h"
#include "support/error_text.h"
#include "tests/common/scratch_dir.h"
#include "tests/pak/memory_package.h"
#include "tests/tools/saverpak_runner.h"

namespace {

// Runs the tool and expects success, returning what it printed.
std::string Succeeds(const std::vector<std::string>& arguments)
{
    sProcessResult result = RunSaverpak(arguments);
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_EQ(result.Err, "");
    return result.Out;
}

}  // namespace

TEST(SaverpakContainer, CreatesStoresListsAndReadsAPackage)
{
    cScratchDir dir;
    std::string pak = dir.File("new.pak");
    WriteWholeFile(dir.File("title.txt"), std::string("Night Sky", 10));
    WriteWholeFile(dir.File("movie.swf"), "FWS movie");

    Succeeds({"create", pak});
    EXPECT_EQ(Succeeds({"put", pak, "PSTR", "new", dir.File("title.txt")}), "1\n");
    EXPECT_EQ(Succeeds({"put", pak, "FLPR", "4", dir.File("movie.swf")}), "4\n");
    EXPECT_EQ(Succeeds({"put", pak, "FLPR", "new", dir.File("movie.swf")}), "5\n");

    EXPECT_EQ(Succeeds({"list", pak}),
              "base: 0\n"
              "data end: 28\n"
              "directory size: 4816\n"
              "capacity: 200\n"
              "count: 3\n"
              "scramble spec: 13,13,13,13,13,13,13,13\n"
              "index type id offset size attribute deleted scrambled\n"
              "0 PSTR 1 0 10 0 0 0\n"
              "1 FLPR 4 10 9 0 0 0\n"
              "2 FLPR 5 19 9 0 0 0\n");

    Succeeds({"get", pak, "FLPR", "4", dir.File("out.swf")});
    EXPECT_EQ(ReadWholeFile(dir.File("out.swf")), "FWS movie");
}

TEST(SaverpakContainer, WorksOnAPackageBehindAProgram)
{
    cScratchDir dir;
    std::string saver = dir.File("saver.scr");
    std::string host = "MZ" + std::string(998, 'p');
    WriteWholeFile(saver, BuildPackageImage({{PakTypes::Text, 1, std::string("hi", 3)}}, host));
    WriteWholeFile(dir.File("movie.swf"), "FWS movie");

    EXPECT_EQ(Succeeds({"put", saver, "FLPR", "new", dir.File("movie.swf")}), "1\n");
    std::string listing = Succeeds({"list", saver});
    EXPECT_NE(listing.find("base: 1000\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("1 FLPR 1 3 9 0 0 0\n"), std::string::npos) << listing;
    Succeeds({"get", saver, "PSTR", "1", dir.File("text.bin")});
    EXPECT_EQ(ReadWholeFile(dir.File("text.bin")), std::string("hi", 3));
    EXPECT_EQ(ReadWholeFile(saver).substr(0, 1000), host);
}

TEST(SaverpakContainer, ScramblesWhenAsked)
{
    cScratchDir dir;
    std::string pak = dir.File("scrambled.pak");
    WriteWholeFile(dir.File("movie.swf"), "FWS hidden movie");
    Succeeds({"create", pak, "--scramble", "6,0,29,90,83,0,13,0"});
    Succeeds({"put", pak, "FLPR", "1", dir.File("movie.swf"), "--scramble"});
    EXPECT_EQ(ReadWholeFile(pak).find("hidden"), std::string::npos);
    std::string listing = Succeeds({"list", pak});
    EXPECT_NE(listing.find("scramble spec: 6,0,29,90,83,0,13,0\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("0 FLPR 1 0 16 0 0 1\n"), std::string::npos) << listing;
    Succeeds({"get", pak, "FLPR", "1", dir.File("out.swf")});
    EXPECT_EQ(ReadWholeFile(dir.File("out.swf")), "FWS hidden movie");
}

TEST(SaverpakContainer, ReportsFailuresWithMessageAndExitCode)
{
    cScratchDir dir;
    std::string pak = dir.File("p.pak");
    std::string missing = dir.File("missing.pak");
    std::string notPak = dir.File("not.pak");
    WriteWholeFile(notPak, std::string(300, 'x'));
    WriteWholeFile(dir.File("empty.bin"), "");
    Succeeds({"create", pak});

    const struct {
        std::vector<std::string> arguments;
        DWORD exitCode;
        std::string message;
    } cases[] = {
        {{"list", missing}, 1, ErrorText(ERROR_FILE_NOT_FOUND) + " " + missing},
        {{"list", notPak}, 1, notPak + ": this screen saver carries no package; build one with saverpak build"},
        {{"get", pak, "PSTR", "1", dir.File("o")}, 1, "Pak not found."},
        {{"put", pak, "PSTR", "1", dir.File("empty.bin")}, 2, "is empty"},
        {{"put", pak, "TOOLONG", "1", dir.File("o")}, 2, "one to four characters"},
        {{"get", pak, "PSTR", "x1", dir.File("o")}, 2, "not an id"},
        {{"get", pak, "PSTR", "99999999999", dir.File("o")}, 2, "not an id"},
        {{"create", pak, "--scramble", "1,2,3"}, 2, "eight byte values"},
        {{"create", pak, "--scramble", "1,2,3,4,5,6,7,256"}, 2, "eight byte values"},
        {{"list"}, 2, "wrong number of arguments"},
        {{"frobnicate"}, 2, "unknown command"},
    };
    for (const auto& c : cases) {
        sProcessResult result = RunSaverpak(c.arguments);
        EXPECT_EQ(result.ExitCode, c.exitCode) << c.arguments[0] << " " << result.Err;
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
    }
}

TEST(SaverpakContainer, ExplainsItself)
{
    std::string help = Succeeds({"--help"});
    for (const char* command : {"create", "list", "get", "put"})
        EXPECT_NE(help.find(std::string("saverpak ") + command + " "), std::string::npos) << command;
    EXPECT_NE(Succeeds({"put", "--help"}).find("usage: saverpak put PKG TYPE ID|new FILE [--scramble]"),
              std::string::npos);
}

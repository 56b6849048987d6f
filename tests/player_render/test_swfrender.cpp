#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/common/scratch_dir.h"
#include "tests/player_render/reference_pictures.h"
#include "tests/player_render/swfrender_process.h"
#include "tests/player_render/test_movies.h"

namespace {

// A movie of 33 × 7 pixels in blue with a red band over its top 3 rows
// and its left 10 columns.
std::string BandMovie()
{
    sTestMovie movie;
    movie.Width = 33 * 20;
    movie.Height = 7 * 20;
    movie.Tags = BackgroundColor(0x0000FF) + RectangleShape(1, 0, 0, 200, 60, 0xFFFF0000) + Place(1, 1, At(0, 0)) +
                 ShowFrame() + Tag(0, "");
    return MovieFile(movie);
}

template <typename tValue>
tValue ReadAt(const std::string& bytes, size_t offset)
{
    tValue value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

TEST(Swfrender, WritesA24BitBottomUpBitmapOfTheMoviesFrameSize)
{
    cScratchDir scratch;
    WriteWholeFile(scratch.File("band.swf"), BandMovie());
    sProcessResult result =
        RunSwfrender({scratch.File("band.swf"), "--frame", "1", "-o", scratch.File("band.bmp")});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "");

    std::string bytes = ReadWholeFile(scratch.File("band.bmp"));
    const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const size_t rowBytes = 100;  // 33 × 3 bytes padded to a multiple of 4
    ASSERT_EQ(bytes.size(), headers + rowBytes * 7);
    auto file = ReadAt<BITMAPFILEHEADER>(bytes, 0);
    auto info = ReadAt<BITMAPINFOHEADER>(bytes, sizeof file);
    EXPECT_EQ(file.bfType, 0x4D42);
    EXPECT_EQ(file.bfSize, bytes.size());
    EXPECT_EQ(file.bfOffBits, headers);
    EXPECT_EQ(info.biSize, sizeof info);
    EXPECT_EQ(info.biWidth, 33);
    EXPECT_EQ(info.biHeight, 7);  // positive: bottom-up
    EXPECT_EQ(info.biPlanes, 1);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RGB));
    // The first row in the file is the bottom one: blue, stored blue first.
    EXPECT_EQ(bytes.substr(headers, 3), std::string("\xFF\x00\x00", 3));
    // The last row is the top one: red at its left end, blue at its right.
    size_t top = headers + rowBytes * 6;
    EXPECT_EQ(bytes.substr(top, 3), std::string("\x00\x00\xFF", 3));
    EXPECT_EQ(bytes.substr(top + 32 * 3, 3), std::string("\xFF\x00\x00", 3));

    sPicture picture;
    std::string why;
    ASSERT_TRUE(ReadPicture(bytes, picture, why)) << why;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 33; ++x)
            EXPECT_EQ(picture.At(x, y), x < 10 && y < 3 ? 0xFF0000u : 0x0000FFu) << x << "," << y;
    }
}

TEST(Swfrender, DrawsAtTheSizeAsked)
{
    cScratchDir scratch;
    WriteWholeFile(scratch.File("band.swf"), BandMovie());
    sProcessResult result = RunSwfrender(
        {scratch.File("band.swf"), "--size", "66x14", "-o", scratch.File("band.bmp"), "--frame", "1"});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    sPicture picture;
    std::string why;
    ASSERT_TRUE(ReadPicture(ReadWholeFile(scratch.File("band.bmp")), picture, why)) << why;
    EXPECT_EQ(picture.Width, 66);
    EXPECT_EQ(picture.Height, 14);
    EXPECT_EQ(picture.At(18, 4), 0xFF0000u);
    EXPECT_EQ(picture.At(22, 4), 0x0000FFu);
    EXPECT_EQ(picture.At(18, 7), 0x0000FFu);
}

TEST(Swfrender, WrongCommandLinesFilesThatAreNoMoviesAndUnwritableOutput)
{
    cScratchDir scratch;
    std::string movie = scratch.File("band.swf");
    WriteWholeFile(movie, BandMovie());
    WriteWholeFile(scratch.File("text.swf"), "no movie");
    std::string out = scratch.File("out.bmp");
    const struct {
        std::vector<std::string> Arguments;
        DWORD Status;
        const char* Message;  // in the error output
    } cases[] = {
        {{}, 2, "no movie given"},
        {{movie, "-o", out}, 2, "no frame given"},
        {{movie, "--frame", "1"}, 2, "no output file given"},
        {{movie, "--frame"}, 2, "--frame needs a value"},
        {{movie, "--frame", "0", "-o", out}, 2, "a frame is a whole number"},
        {{movie, "--frame", "two", "-o", out}, 2, "a frame is a whole number"},
        {{movie, "--frame", "1", "--size", "640", "-o", out}, 2, "a size is WIDTHxHEIGHT"},
        {{movie, "--frame", "1", "--size", "0x480", "-o", out}, 2, "a size is WIDTHxHEIGHT"},
        {{movie, "--frame", "1", "--size", "5000x480", "-o", out}, 2, "a size is WIDTHxHEIGHT"},
        {{movie, "--frame", "1", "--var", "novalue", "-o", out}, 2, "a variable is NAME=VALUE"},
        {{movie, "--frame", "1", "-o", out, "-o", out}, 2, "one output file only"},
        {{movie, "--frame", "1", "--quality", "-o", out}, 2, "unknown option '--quality'"},
        {{movie, movie, "--frame", "1", "-o", out}, 2, "one movie only"},
        {{scratch.File("missing.swf"), "--frame", "1", "-o", out}, 1, "cannot be opened"},
        {{scratch.File("text.swf"), "--frame", "1", "-o", out}, 1, "not a Flash movie"},
        {{movie, "--frame", "1", "-o", scratch.File("no such folder\\out.bmp")}, 1, "cannot be written"},
    };
    for (const auto& c : cases) {
        sProcessResult result = RunSwfrender(c.Arguments);
        std::string shown = c.Arguments.empty() ? "(none)" : c.Arguments.back();
        EXPECT_EQ(result.ExitCode, c.Status) << shown;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << shown << ": " << result.Err;
        EXPECT_EQ(result.Err.find("usage: swfrender") != std::string::npos, c.Status == 2) << shown;
        EXPECT_EQ(result.Out, "") << shown;
        EXPECT_FALSE(FileExists(out)) << shown;
    }
}

TEST(Swfrender, HelpShowsTheUsage)
{
    sProcessResult result = RunSwfrender({"--help"});
    EXPECT_EQ(result.ExitCode, 0u);
    EXPECT_EQ(result.Out.find("usage: swfrender MOVIE.swf --frame N"), 0u) << result.Out;
    EXPECT_NE(result.Out.find("-o OUT.bmp"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

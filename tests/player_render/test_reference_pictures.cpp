// Movies drawn by swfrender and compared with reference pictures kept in
// tests/player_render/references (copied beside the test program by the
// build). VMX_UPDATE_REFERENCES=FOLDER (a Windows path) writes each
// picture drawn into FOLDER as the new reference instead; look at every
// picture before keeping it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/common/scratch_dir.h"
#include "tests/player_render/reference_movies.h"
#include "tests/player_render/reference_pictures.h"
#include "tests/player_render/swfrender_process.h"
#include "tests/player_render/test_movies.h"

namespace {

class ReferencePicture : public ::testing::TestWithParam<sReferenceCase> {};

TEST_P(ReferencePicture, MatchesItsReference)
{
    const sReferenceCase& test = GetParam();
    cScratchDir scratch;
    WriteWholeFile(scratch.File("movie.swf"), test.Movie());
    std::vector<std::string> arguments = {scratch.File("movie.swf"), "-o", scratch.File("picture.bmp"), "--frame",
                                          std::to_string(test.Frame)};
    if (test.Width > 0)
        arguments.insert(arguments.end(), {"--size", std::to_string(test.Width) + "x" + std::to_string(test.Height)});
    for (const auto& [name, value] : test.Variables)
        arguments.insert(arguments.end(), {"--var", name + "=" + value});
    for (const sReferenceMouse& step : test.Mouse)
        arguments.insert(arguments.end(), {"--mouse", std::to_string(step.X) + "," + std::to_string(step.Y) +
                                                          (step.Down ? ",down" : "")});
    sProcessResult result = RunSwfrender(arguments);
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    std::string drawn = ReadWholeFile(scratch.File("picture.bmp"));

    std::string name = std::string(test.Name) + ".bmp";
    const char* update = std::getenv("VMX_UPDATE_REFERENCES");
    if (update != nullptr && *update != '\0') {
        WriteWholeFile(std::string(update) + "\\" + name, drawn);
        std::printf("wrote the reference %s\\%s\n", update, name.c_str());
    }
    std::string referenceFile = ProgramBeside("render_references\\" + name);
    std::string referenceBytes = update != nullptr && *update != '\0' ? drawn : ReadWholeFile(referenceFile);
    ASSERT_FALSE(referenceBytes.empty()) << "no reference picture " << referenceFile;

    sPicture picture, reference;
    std::string why;
    ASSERT_TRUE(ReadPicture(drawn, picture, why)) << why;
    ASSERT_TRUE(ReadPicture(referenceBytes, reference, why)) << referenceFile << ": " << why;
    EXPECT_EQ(PictureDifference(picture, reference), "");
}

INSTANTIATE_TEST_SUITE_P(Movies, ReferencePicture, ::testing::ValuesIn(ReferenceCases),
                         [](const ::testing::TestParamInfo<sReferenceCase>& info) { return info.param.Name; });

// Lines one pixel wide, checked on their own: the hairline and the
// 1-pixel line lie centred on pixel rows 15 and 35 and cover them alone.
TEST(ReferencePictures, ThinLinesAreOnePixelWide)
{
    cScratchDir scratch;
    WriteWholeFile(scratch.File("movie.swf"), LineWidths());
    sProcessResult result =
        RunSwfrender({scratch.File("movie.swf"), "--frame", "1", "-o", scratch.File("picture.bmp")});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    sPicture picture;
    std::string why;
    ASSERT_TRUE(ReadPicture(ReadWholeFile(scratch.File("picture.bmp")), picture, why)) << why;
    const struct {
        int Row;
        uint32_t Color;
    } lines[] = {{15, 0x000000}, {35, 0xC00000}};
    for (const auto& line : lines) {
        for (int x = 20; x < 140; ++x) {
            EXPECT_EQ(picture.At(x, line.Row), line.Color) << x << "," << line.Row;
            for (int beside : {line.Row - 1, line.Row + 1})
                EXPECT_EQ(picture.At(x, beside), Backdrop) << x << "," << beside;
        }
    }
}

}  // namespace

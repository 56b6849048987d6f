// The reference movies drawn by the renderer of this build, played as
// swfrender plays them, have the pixels of the reference pictures that
// the Windows build's swfrender is compared with: both builds draw the same
// pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "player/movie_player.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"
#include "tests/player_render/reference_movies.h"
#include "tests/player_render/reference_pictures.h"

namespace {

std::string ReadReference(const std::string& name)
{
    std::ifstream file(std::string(VMX_RENDER_REFERENCES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A side of the movie's frame in pixels, as swfrender sizes its picture.
int FrameSide(int32_t low, int32_t high)
{
    return static_cast<int>(std::clamp((static_cast<double>(high) - low) / TwipsPerPixel, 1.0, 4096.0));
}

// The picture swfrender draws of the case: the clock moving by whole frames,
// random numbers from a fixed seed.
sPicture Drawn(const sReferenceCase& test, int threads)
{
    long played = 0;
    double frameMs = 0;
    std::mt19937 random(1);
    sScriptHooks hooks;
    hooks.Time = [&played, &frameMs] { return played * frameMs; };
    hooks.Random = [&random](uint32_t limit) { return limit == 0 ? 0 : static_cast<uint32_t>(random() % limit); };
    cMoviePlayer movie(std::move(hooks));
    std::string file = test.Movie(), error;
    EXPECT_TRUE(movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
    frameMs = 1000 / std::max(movie.FrameRate(), 1.0);
    for (const auto& [name, value] : test.Variables)
        movie.SetVariable(name, value);
    for (played = 0; played < test.Frame; ++played)
        movie.Tick();
    for (const sReferenceMouse& step : test.Mouse) {
        movie.MouseMove(movie.Frame().XMin + step.X * 20, movie.Frame().YMin + step.Y * 20);
        if (step.Down)
            movie.MouseDown();
    }

    sTwipsRect frame = movie.Frame();
    int width = test.Width > 0 ? test.Width : FrameSide(frame.XMin, frame.XMax);
    int height = test.Height > 0 ? test.Height : FrameSide(frame.YMin, frame.YMax);
    cShapeLibrary shapes(*movie.Movie());
    cFrameBuffer buffer;
    EXPECT_TRUE(buffer.Resize(width, height));
    RenderFrame(BuildDrawList(*movie.Root(), shapes), FitStage(frame, width, height), movie.Background(), buffer,
                MaxFrameWork, threads);
    sPicture picture;
    picture.Width = width;
    picture.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back(buffer.Row(y)[x] & 0xFFFFFF);
    return picture;
}

class ReferenceRender : public ::testing::TestWithParam<sReferenceCase> {};

// VMX_UPDATE_REFERENCES=FOLDER writes each case's picture there instead of
// comparing, to be looked at and copied over the references.
TEST_P(ReferenceRender, HasThePixelsOfItsReference)
{
    const sReferenceCase& test = GetParam();
    if (const char* update = std::getenv("VMX_UPDATE_REFERENCES")) {
        std::ofstream(std::string(update) + "/" + test.Name + ".bmp", std::ios::binary) << PictureFile(Drawn(test, 1));
        GTEST_SKIP() << "written to " << update;
    }
    sPicture reference;
    std::string why;
    ASSERT_TRUE(ReadPicture(ReadReference(std::string(test.Name) + ".bmp"), reference, why)) << why;
    for (int threads : {1, 2, 3})
        EXPECT_EQ(PictureDifference(Drawn(test, threads), reference), "") << threads << " threads";
}

// Pictures of the system's fonts come from the Windows build alone.
std::vector<sReferenceCase> WithoutDeviceFonts()
{
    std::vector<sReferenceCase> cases;
    for (const sReferenceCase& test : ReferenceCases)
        if (!test.DeviceFonts)
            cases.push_back(test);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Movies, ReferenceRender, ::testing::ValuesIn(WithoutDeviceFonts()),
                         [](const ::testing::TestParamInfo<sReferenceCase>& info) { return info.param.Name; });

}  // namespace

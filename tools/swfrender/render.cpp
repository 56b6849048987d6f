#include "tools/swfrender/render.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "player/control/movie_file.h"
#include "player/control/movie_painting.h"
#include "player/control/movie_text.h"
#include "player/movie_player.h"
#include "player/render/stage.h"
#include "player/swf/unsupported_scripts.h"
#include "tools/swfrender/bitmap_file.h"

namespace {

// A side of the movie's frame in pixels, within the bounds of a picture.
int FrameSide(int32_t low, int32_t high)
{
    double pixels = (static_cast<double>(high) - low) / TwipsPerPixel;
    return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(MaxPictureSide)));
}

int Fail(const std::string& message)
{
    fprintf(stderr, "swfrender: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RenderMovie(const sRenderOptions& options)
{
    // The same command draws the same picture: the movie's clock runs with
    // the frames played, and its random numbers come from a fixed seed.
    long played = 0;
    double frameMs = 0;
    std::mt19937 random(1);
    sScriptHooks hooks;
    hooks.Time = [&played, &frameMs] { return played * frameMs; };
    hooks.Random = [&random](uint32_t limit) { return limit == 0 ? 0 : static_cast<uint32_t>(random() % limit); };
    cMoviePlayer movie(std::move(hooks));

    std::vector<uint8_t> data;
    std::string error;
    if (!ReadMovieFile(options.Movie, data, error) || !movie.Load(data.data(), data.size(), error))
        return Fail(error);
    std::string unsupported = UnsupportedScriptsNote(movie.Movie()->File);
    if (!unsupported.empty())
        fprintf(stderr, "swfrender: %s: %s\n", Utf8Text(options.Movie).c_str(), unsupported.c_str());
    frameMs = 1000 / std::max(movie.FrameRate(), 1.0);
    int version = movie.Version();
    for (const auto& variable : options.Variables)
        movie.SetVariable(WideToMovieText(variable.first, version), WideToMovieText(variable.second, version));
    for (played = 0; played < options.Frame; ++played)
        movie.Tick();
    for (const sMouseStep& step : options.Mouse) {
        movie.MouseMove(movie.Frame().XMin + step.X * static_cast<int32_t>(TwipsPerPixel),
                        movie.Frame().YMin + step.Y * static_cast<int32_t>(TwipsPerPixel));
        if (step.Down)
            movie.MouseDown();
    }

    sTwipsRect frame = movie.Frame();
    int width = options.Width > 0 ? options.Width : FrameSide(frame.XMin, frame.XMax);
    int height = options.Height > 0 ? options.Height : FrameSide(frame.YMin, frame.YMax);
    cMoviePainter painter;
    painter.Attach(movie);
    painter.Update();
    const cFrameBuffer* picture = painter.Picture(width, height);
    if (picture == nullptr)
        return Fail("the picture of " + std::to_string(width) + "x" + std::to_string(height) +
                    " pixels cannot be drawn");
    if (!WriteBitmapFile(options.Output, *picture, error))
        return Fail(error);
    return 0;
}

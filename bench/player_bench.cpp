// Movie player speed: frames per second of the timeline alone on a movie
// whose every frame makes a thousand display-list changes.
#include <chrono>
#include <cstdio>
#include <string>

#include "player/timeline/movie_clip.h"
#include "tests/player/swf_writer.h"

namespace {

constexpr int Changes = 1000;
constexpr int Frames = 10;
constexpr int Ticks = 2000;

std::string BusyMovie()
{
    sTestMovie movie;
    for (int depth = 1; depth <= Changes; ++depth)
        movie.Tags += PlaceObject2({static_cast<uint16_t>(depth), 1, false, true, depth, depth});
    movie.Tags += ShowFrame();
    for (int frame = 1; frame < Frames; ++frame) {
        for (int depth = 1; depth <= Changes; ++depth)
            movie.Tags += PlaceObject2({static_cast<uint16_t>(depth), -1, true, true, depth + frame, depth});
        movie.Tags += ShowFrame();
    }
    movie.Tags += Tag(0, "");
    movie.FrameCount = Frames;
    return MovieFile(movie);
}

}  // namespace

int main()
{
    std::string file = BusyMovie();
    cMovieDefinition movie;
    std::string error;
    if (!movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) {
        fprintf(stderr, "player_bench: %s\n", error.c_str());
        return 1;
    }
    sPlayerContext context;
    context.Movie = &movie;
    cMovieClip root(context, movie.Main, nullptr, 0);
    root.Start();
    auto start = std::chrono::steady_clock::now();
    for (int tick = 0; tick < Ticks; ++tick)
        root.Advance();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("timeline: %d frames of %d display-list changes in %.3f s: %.0f frames per second\n", Ticks, Changes,
           seconds, Ticks / seconds);
    return 0;
}

// Reads a movie and plays its timeline for a bounded number of frames,
// going back to the start once, so that every display tag, sprite and
// script queue of the input is exercised.
#include <cstdint>
#include <string>

#include "player/timeline/movie_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cMovieDefinition movie;
    std::string error;
    if (!movie.Load(data, size, error))
        return 0;
    sPlayerContext context;
    context.Movie = &movie;
    cMovieClip root(context, movie.Main, nullptr, 0);
    root.Start();
    for (int tick = 0; tick < 24; ++tick) {
        root.Advance();
        if (tick == 12)
            root.GotoFrame(0);
        context.Scripts.clear();
    }
    return 0;
}

// Reads a movie and plays its timeline and scripts for a bounded number of
// frames, going back to the start once, so that every display tag, sprite
// and action of the input is exercised.
#include <cstdint>
#include <string>

#include "player/actions/interpreter.h"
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
    cInterpreter interpreter(movie.File.Version, sScriptHooks());
    root.Start();
    for (int tick = 0; tick < 24; ++tick) {
        // Scripts may move timelines and queue more scripts; each runs once.
        std::vector<sPendingScript> scripts;
        scripts.swap(context.Scripts);
        for (const sPendingScript& script : scripts) {
            if (script.ClipExists())
                interpreter.Run(*script.Clip, script.Actions, script.Length);
        }
        root.Advance();
        if (tick == 12)
            root.GotoFrame(0);
    }
    return 0;
}

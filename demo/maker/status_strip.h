#pragma once
// The strip along the bottom of every demo movie. It shows the movie
// variables the screen saver sets before the start: one dot per movie
// played so far in this run (SS_RunCount + 1), bars as long as the month
// and the day, and lamps for the sound choices (green for "0", sound on;
// red for "2", off; amber for anything else) beside a speaker (SS_Sound),
// a speaker with three steps (SS_Sound3) and a note (SS_Music), and the
// time of day in a field of the system's font. Its script also traces all
// eight variables.
#include <cstdint>
#include <functional>
#include <string>

class cTimeline;

// Character ids from this on are free for the movie.
constexpr uint16_t FirstMovieCharacter = 20;
// Depths from this on are the strip's; the movie uses those below.
constexpr uint16_t StatusDepth = 500;

// The names of the variables, in the order the screen saver sets them.
extern const char* const SaverVariables[8];

// The strip's definitions and placements and its script, for the movie's
// first frame.
std::string StatusStrip();

// Ends movie (its definitions already in) with frames frames drawn by
// frame: the strip in the first, stop and "quit" in the last. Returns the
// movie file with that background colour (0xRRGGBB).
std::string PlayFrames(cTimeline& movie, int frames, const std::function<std::string(int)>& frame,
                       uint32_t background);

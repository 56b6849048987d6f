#pragma once
// Movie files for the playback window's tests. Each reports to the window
// through FSCommand, which the window traces into the log.
#include <cstdint>
#include <string>

// The variables the playback window sets on every movie start.
extern const char* const MovieVariableNames[8];

struct sSaverTestMovie {
    // Frame 1 sends the command "seen" with "Name SS_Year=... SS_Month=..."
    // (every movie variable as the movie sees it).
    std::string Name = "movie";
    // The frame (from 2) that sends QuitCommand and stops; 0: the movie
    // never quits and instead sends "key" with "<Key.getCode()>
    // <SS_Interactive>" on every frame, in a loop.
    int QuitFrame = 3;
    std::string QuitCommand = "quit";
    // The colour (0xRRGGBB) of the rectangles the movie shows.
    uint32_t Color = 0x3070D0;
};

// The bytes of the movie's file.
std::string SaverTestMovieFile(const sSaverTestMovie& movie);

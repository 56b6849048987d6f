#pragma once
// Screen savers made for the whole-program tests: movies that each paint
// the stage in a colour of their own (so the screen's pixels tell which one
// plays) and send "quit" after a while, put into a package behind the bare
// screen saver with the real package tool.
#include <cstdint>
#include <string>
#include <vector>

struct sTestSaverMovie {
    sTestSaverMovie(uint32_t color) : Color(color) {}

    uint32_t Color;      // 0xRRGGBB
    int Frames = 24;     // at 12 frames per second, then "quit"
    std::string KeyAction = "none";
    std::string Key;     // a key name of the manifest, e.g. "space"
    std::string Link;
    std::string Content;  // tags the first frame shows besides the colour
    std::string Next;     // the manifest's "next" as JSON (2, "\"after-last-frame\""); empty: none
};

// A counter: a button (a square at 20, 60 to 180, 220 on the stage of
// 400 × 300 pixels) that adds one to "count" when clicked, and a field
// showing count in blue on white, its first digit's cells 20 pixels wide
// from (222, 62) (see BlockGlyphs).
std::string CounterContent();

// Writes the movies and a manifest into folder and builds folder\name.scr
// from them; returns its path, or an empty text (with the tool's complaint
// in error) when the tool failed.
std::string BuildTestSaver(const std::string& folder, const std::string& name,
                           const std::vector<sTestSaverMovie>& movies, std::string& error);

// The stored file name of movie index (0-based) of such a saver.
std::string TestMovieFileName(size_t index);

#pragma once
// Whether the screen saver's player can load a movie, read as the player
// reads it (header, compression, the tags up to the end tag, within the
// player's size limits), for build and check.
#include <string>

struct sMovieCheck {
    // Why the player cannot load the movie; empty when it can.
    std::string Problem;
    // What the movie uses that the player does not run (the movie is
    // stored all the same: the player shows what it can of it); may be empty.
    std::string Warning;
};

sMovieCheck CheckMovie(const std::string& movieBytes);

#pragma once
// A player that plays movies made in code and keeps what their scripts
// trace, for tests that check scripts by their trace lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/swf_writer.h"
#include "player/movie_player.h"

using tLines = std::vector<std::string>;

class TracedMovie : public ::testing::Test {
protected:
    TracedMovie() : Player(Hooks()) {}

    sScriptHooks Hooks()
    {
        sScriptHooks hooks;
        hooks.Trace = [this](const std::string& line) { Lines.push_back(line); };
        hooks.Time = [] { return 0.0; };
        hooks.Random = [](uint32_t) { return 0u; };
        hooks.OpenLink = [this](const std::string& url, const std::string& target) {
            Lines.push_back("link " + url + " " + target);
        };
        return hooks;
    }

    // Loads a movie of tags (End is added).
    void Load(const std::string& tags, uint8_t version)
    {
        sTestMovie movie;
        movie.Version = version;
        movie.Tags = tags + Tag(0, "");
        std::string file = MovieFile(movie);
        std::string error;
        ASSERT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
        Lines.clear();
    }

    // Plays frames and returns what was traced.
    tLines Play(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
            Player.Tick();
        return Lines;
    }

    // Plays the first frame of a movie of tags followed by a frame script.
    tLines RunScript(const std::string& tags, const std::string& script, uint8_t version)
    {
        Load(tags + DoAction(script) + ShowFrame(), version);
        return Play(1);
    }

    tLines Lines;
    cMoviePlayer Player;
};

// Whether a line holds text.
inline bool Mentions(const tLines& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

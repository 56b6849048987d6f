#pragma once
// A movie made of tags, loaded, with its root clip started: the stage of
// the tests that work on the timeline's clips directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "movie_writer/swf_writer.h"
#include "player/timeline/movie_clip.h"

class cLoadedMovie {
public:
    explicit cLoadedMovie(const std::string& tags, uint8_t version = 6)
    {
        sTestMovie test;
        test.Version = version;
        test.Tags = tags + Tag(0, "");
        File = MovieFile(test);
        std::string error;
        EXPECT_TRUE(Movie.Load(reinterpret_cast<const uint8_t*>(File.data()), File.size(), error)) << error;
        Context.Movie = &Movie;
        Root = std::make_unique<cMovieClip>(Context, Movie.Main, nullptr, 0);
        Root->Start();
    }

    std::string File;
    cMovieDefinition Movie;
    sPlayerContext Context;
    std::unique_ptr<cMovieClip> Root;
};

#pragma once
// A movie ready to play: the file's contents, the main timeline and the
// sprites defined in it.
#include <cstdint>
#include <map>
#include <string>

#include "player/swf/swf_movie.h"
#include "player/timeline/timeline.h"

class cMovieDefinition {
public:
    // Reads the movie; false with a message when it is not one.
    bool Load(const uint8_t* data, size_t size, std::string& error);

    // The timeline of sprite id, or null when id is not a sprite.
    const cTimeline* Sprite(uint16_t id) const;

    sSwfMovie File;
    cTimeline Main;
    std::map<uint16_t, cTimeline> Sprites;
};

#pragma once
// A movie ready to play: the file's contents, the main timeline and the
// characters defined in it.
#include <cstdint>
#include <map>
#include <string>

#include "player/swf/font_info.h"
#include "player/swf/swf_movie.h"
#include "player/timeline/character_dictionary.h"
#include "player/timeline/timeline.h"

class cMovieDefinition {
public:
    // Reads the movie; false with a message when it is not one.
    bool Load(const uint8_t* data, size_t size, std::string& error);

    // The timeline of sprite id as defined at frame of the main timeline,
    // or null when id is no sprite there.
    const cTimeline* Sprite(uint16_t id, int frame) const { return Characters.Find<cTimeline>(id, frame); }
    // The character a name was exported under (compared without regard
    // to case; the first export of a name counts), or 0.
    uint16_t Exported(const std::string& name) const;
    // What text fields measure with of font id, or null.
    const sFontInfo* Font(uint16_t id) const;

    sSwfMovie File;
    cTimeline Main;
    cCharacterDictionary Characters;
    std::map<std::string, uint16_t> Exports;  // lower-case name → character
    std::map<uint16_t, sFontInfo> Fonts;
    // The nine-slice grids of sprites (DefineScalingGrid), in the sprite's
    // twips: what lies outside it keeps its size when the sprite is scaled.
    std::map<uint16_t, sTwipsRect> ScalingGrids;

private:
    void ReadExports(const sSwfTag& tag);
    void ReadScalingGrid(const sSwfTag& tag);
    // Reads the font tags' names, styles and advances into Fonts.
    void ReadFontInfoTag(const sSwfTag& tag);
};

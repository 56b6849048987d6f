#pragma once
// A movie ready to play: the file's contents, the main timeline and the
// characters defined in it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/swf/edit_text.h"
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
    // The character a name was exported under by the main timeline's
    // frame or before (compared without regard to case; a later export of
    // a name replaces an earlier one), or 0.
    uint16_t Exported(const std::string& name, int frame) const;
    // What text fields measure with of font id, or null.
    const sFontInfo* Font(uint16_t id) const;

    sSwfMovie File;
    cTimeline Main;
    cCharacterDictionary Characters;
    struct sExport {
        std::string Name;  // in lower case
        uint16_t Character;
        int Frame;  // of the main timeline
    };
    std::vector<sExport> Exports;  // in the order of the file
    std::map<uint16_t, sFontInfo> Fonts;
    // The nine-slice grids of sprites (DefineScalingGrid), in the sprite's
    // twips: what lies outside it keeps its size when the sprite is scaled.
    std::map<uint16_t, sTwipsRect> ScalingGrids;
    // How the glyphs of text fields are drawn (CSMTextSettings), by field.
    std::map<uint16_t, sTextSettings> TextSettings;

private:
    void ReadExports(const sSwfTag& tag, int frame);
    void ReadScalingGrid(const sSwfTag& tag);
    void ReadTextSettingsTag(const sSwfTag& tag);
    // Reads the font tags' names, styles and advances into Fonts.
    void ReadFontInfoTag(const sSwfTag& tag);
};

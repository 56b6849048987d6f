#pragma once
// Static texts (DefineText, DefineText2): lines of glyphs of embedded
// fonts, each glyph placed by its font, height, position and colour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/swf/records.h"
#include "player/swf/swf_movie.h"

namespace SwfTag {
constexpr uint16_t DefineText = 11;
constexpr uint16_t DefineText2 = 33;
}  // namespace SwfTag

struct sTextGlyph {
    uint16_t Font = 0;
    uint32_t Index = 0;   // in the font's glyph table
    double X = 0, Y = 0;  // the glyph's origin on the baseline, twips in the text's space
    double Height = 0;    // twips
    uint32_t Color = 0xFF000000;  // 0xAARRGGBB
};

struct sStaticText {
    sTwipsRect Bounds;  // in the character's space
    sMatrix Matrix;     // the text's space in the character's
    std::vector<sTextGlyph> Glyphs;
};

// Glyphs of one text beyond this many are not read.
constexpr size_t MaxTextGlyphs = size_t{1} << 16;

// Reads a DefineText or DefineText2 tag (its data after the tag header)
// into the character id and text; false when it is damaged (the glyphs of
// the records read before the damage are kept) or no text tag.
bool ReadStaticText(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sStaticText& text);

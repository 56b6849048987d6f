#pragma once
// Embedded fonts: the glyph outlines of DefineFont, DefineFont2 and
// DefineFont3, which static texts draw their characters with.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/swf/shape.h"

namespace SwfTag {
constexpr uint16_t DefineFont = 10;
constexpr uint16_t DefineFont2 = 48;
constexpr uint16_t DefineFont3 = 75;
}  // namespace SwfTag

// A glyph's only fill, which the text's colour tints.
constexpr uint32_t GlyphFillColor = 0xFFFFFFFF;

struct sFont {
    // The size of the glyphs' em square in their own units: a glyph drawn
    // at a text height of h twips is scaled by h / EmSize.
    double EmSize = 1024;
    std::vector<sShape> Glyphs;  // each with the one fill GlyphFillColor
};

// A font's glyphs stop once they hold this many edges together: glyph
// offsets may all point at one long outline.
constexpr size_t MaxFontEdges = MaxShapeEdges;

// Reads a DefineFont, DefineFont2 or DefineFont3 tag (its data after the
// tag header) into the character id and font; false when it is damaged
// or over MaxFontEdges (the glyphs read before are kept, a damaged glyph
// keeps the edges read before its damage) or no font tag.
bool ReadFont(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sFont& font);

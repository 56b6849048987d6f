#pragma once
// The shapes of one movie, read once from their definition tags and kept
// ready to draw with what their gradient and bitmap fills show; morph
// shapes are made at each ratio they are shown at; the static texts as the
// glyph shapes of their embedded fonts.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "player/render/bitmap_library.h"
#include "player/render/draw_transforms.h"
#include "player/render/fill_pictures.h"
#include "player/render/font.h"
#include "player/render/morph_shape.h"
#include "player/render/shape.h"
#include "player/render/shape_outline.h"
#include "player/render/static_text.h"
#include "player/timeline/movie_definition.h"

// A shape with its outline and what its gradient and bitmap fills show:
// what the renderer draws.
struct sDrawnShape {
    sShape Shape;
    sShapeOutline Outline;
    sShapePictures Pictures;
};

// One glyph of a static text: its shape (filled with GlyphFillColor), where
// the text puts it and the colour that tints it.
struct sDrawnGlyph {
    const sDrawnShape* Shape;
    sAffine Matrix;
    sColorMix Color;
};

// What the library keeps, counted in edges, styles and text glyphs: the shapes read
// (those beyond are left out, as damaged tags are), and the morph shapes
// made at their ratios (the least recently used go first, but never one
// found in the current or the previous frame), where every
// MorphGradientPixelsPerPart pixels of their gradient bitmaps count as one.
constexpr uint64_t MorphGradientPixelsPerPart = 16;
constexpr size_t MaxLibraryParts = size_t{1} << 21;
constexpr size_t MaxMorphCacheParts = size_t{1} << 20;

class cShapeLibrary {
public:
    // Reads every DefineShape 1 to 4, DefineMorphShape 1 and 2, DefineFont 1
    // to 3, DefineText 1 and 2 and bitmap tag of the movie, including those
    // inside sprites. Damaged tags give the shape read up to the damage;
    // the first definition of an id counts.
    explicit cShapeLibrary(const cMovieDefinition& movie, size_t morphCacheParts = MaxMorphCacheParts);

    // The shape of character id (a morph shape at ratio, 0..65535), or null
    // when id is no shape. What it returns stays in place until two more
    // frames have begun.
    const sDrawnShape* Find(uint16_t id, uint16_t ratio);

    // The glyphs of static text id, or null when id is no text. Glyphs of
    // fonts the movie does not define are left out.
    const std::vector<sDrawnGlyph>* FindText(uint16_t id) const;

    // Begins the next frame (BuildDrawList does this).
    void NewFrame() { ++Frame; }

    // The number of morph shapes kept at their ratios.
    size_t MorphShapesMade() const { return MadeMorphs.size(); }

private:
    struct sMadeMorph {
        sDrawnShape Shape;
        uint64_t LastFrame;
        size_t Parts;
        std::list<uint32_t>::iterator Use;
    };

    void Read(const sSwfTag& tag, const std::vector<uint8_t>& body);
    void ReadFontTag(uint16_t code, const uint8_t* data, size_t length);
    void ReadTextTag(uint16_t code, const uint8_t* data, size_t length);
    // Puts the glyphs of the texts read in place, once every font is read.
    void PlaceTextGlyphs();
    const sDrawnShape* MorphAt(uint16_t id, const sMorphShape& morph, uint16_t ratio);
    // Lets the least recently used morph shapes go while the cache is over
    // its size.
    void TrimMorphs();

    cBitmapLibrary Bitmaps;
    cFillPictures Pictures{Bitmaps};
    std::map<uint16_t, sDrawnShape> Shapes;
    std::map<uint16_t, sMorphShape> Morphs;
    struct sDrawnFont {
        double EmSize;
        std::vector<sDrawnShape> Glyphs;
    };
    std::map<uint16_t, sDrawnFont> Fonts;
    std::map<uint16_t, sStaticText> TextsRead;
    std::map<uint16_t, std::vector<sDrawnGlyph>> Texts;
    size_t PartsRead = 0;
    std::unordered_map<uint32_t, sMadeMorph> MadeMorphs;  // by id << 16 | ratio
    std::list<uint32_t> MorphUse;                         // least recently used first
    const size_t MorphCacheParts;
    size_t PartsMade = 0;
    uint64_t Frame = 0;
};

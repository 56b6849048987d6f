#pragma once
// The shapes of one movie, read once from their definition tags and kept
// ready to draw; morph shapes are made at each ratio they are shown at.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "player/render/morph_shape.h"
#include "player/render/shape.h"
#include "player/render/shape_outline.h"
#include "player/timeline/movie_definition.h"

// A shape with its outline: what the renderer draws.
struct sDrawnShape {
    sShape Shape;
    sShapeOutline Outline;
};

// What the library keeps, counted in edges and styles: the shapes read
// (those beyond are left out, as damaged tags are), and the morph shapes
// made at their ratios (the least recently used go first, but never one
// found in the current or the previous frame).
constexpr size_t MaxLibraryParts = size_t{1} << 21;
constexpr size_t MaxMorphCacheParts = size_t{1} << 20;

class cShapeLibrary {
public:
    // Reads every DefineShape 1 to 4 and DefineMorphShape 1 and 2 tag of the
    // movie, including those inside sprites. Damaged tags give the shape
    // read up to the damage; the first definition of an id counts.
    explicit cShapeLibrary(const cMovieDefinition& movie, size_t morphCacheParts = MaxMorphCacheParts);

    // The shape of character id (a morph shape at ratio, 0..65535), or null
    // when id is no shape. What it returns stays in place until two more
    // frames have begun.
    const sDrawnShape* Find(uint16_t id, uint16_t ratio);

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
    const sDrawnShape* MorphAt(uint16_t id, const sMorphShape& morph, uint16_t ratio);
    // Lets the least recently used morph shapes go while the cache is over
    // its size.
    void TrimMorphs();

    std::map<uint16_t, sDrawnShape> Shapes;
    std::map<uint16_t, sMorphShape> Morphs;
    size_t PartsRead = 0;
    std::unordered_map<uint32_t, sMadeMorph> MadeMorphs;  // by id << 16 | ratio
    std::list<uint32_t> MorphUse;                         // least recently used first
    const size_t MorphCacheParts;
    size_t PartsMade = 0;
    uint64_t Frame = 0;
};

#pragma once
// Shapes made ready to draw, and the glyphs of texts placed from them.
#include <cstddef>
#include <map>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/render/fill_pictures.h"
#include "player/render/shape_outline.h"

// A shape with its outline and what its bitmap fills show:
// what the renderer draws.
struct sDrawnShape {
    sShape Shape;
    sShapeOutline Outline;
    sShapePictures Pictures;
};

// A glyph shape (filled with GlyphFillColor), where a text puts it and the
// colour that tints it.
struct sDrawnGlyph {
    const sDrawnShape* Shape;
    sAffine Matrix;
    sColorMix Color;
};

// The glyph shapes of an embedded font and which glyph draws each character.
struct sDrawnFont {
    double EmSize = 1024;
    std::vector<sDrawnShape> Glyphs;
    std::map<char32_t, size_t> GlyphOfCode;
};


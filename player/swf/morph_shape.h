#pragma once
// Morph shapes: a start and an end shape with the same edges in other
// places and the same styles in other colours and widths, and the shapes
// in between that a placement's ratio selects.
#include <cstddef>
#include <cstdint>

#include "player/swf/shape.h"

// Start and End have the same number of styles and edges; End's edges
// carry Start's style numbers, and an edge is curved in both or in
// neither (a straight edge paired with a curve becomes a curve with its
// control point in its middle).
struct sMorphShape {
    sShape Start, End;
};

// Reads a DefineMorphShape or DefineMorphShape2 tag (its data after the
// tag header). False when it is damaged or no morph shape tag: what was
// read is kept, start edges without a partner among the end edges stay
// where they are.
bool ReadMorphShape(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sMorphShape& morph);

// The shape at ratio: 0 is the start shape, 65535 the end shape, and in
// between every position, width and colour channel goes linearly from
// start to end. Kinds of fills and the manner of lines are the start's.
sShape MorphShapeAt(const sMorphShape& morph, uint16_t ratio);

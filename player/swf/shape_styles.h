#pragma once
// The fill and line style arrays of shape and morph shape tags, and the
// rectangles and colours inside them.
#include <cstdint>

#include "player/swf/shape.h"
#include "player/swf/bit_reader.h"

// How a tag stores its styles.
struct sStyleFormat {
    bool Alpha = false;           // colours with alpha (DefineShape3 and later, morph shapes)
    bool ExtendedCounts = false;  // a count of 0xFF is followed by a 16-bit count (DefineShape2 and later)
    bool LineStyle2 = false;      // lines with caps, joins and fills (DefineShape4, DefineMorphShape2)
    bool Morph = false;           // every value twice, for the start and the end shape
};

// A colour as 0xAARRGGBB; without alpha it is opaque.
uint32_t ReadColor(cBitReader& reader, bool alpha);

// Reads a fill style array and a line style array and appends them to the
// tables of start, and of end when the format is a morph's (end is
// required then). False when the data is damaged or ends inside them: the
// complete styles are kept.
bool ReadStyleArrays(cBitReader& reader, const sStyleFormat& format, sShape& start, sShape* end);

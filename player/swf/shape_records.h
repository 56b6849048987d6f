#pragma once
// The shape records of shape and morph shape tags: style changes, moves,
// straight and curved edges, up to the end record.
#include "player/swf/shape.h"
#include "player/swf/shape_styles.h"
#include "player/swf/bit_reader.h"

// Reads the numbers of fill and line index bits and the records after
// them, appending shape's edges. Style numbers count within the style
// arrays last appended to shape's tables (all of them at the start); new
// style arrays in the records are appended too, each beginning a style
// layer, and morph records may not have any. False when the records are damaged, cut off or hold more than
// MaxShapeEdges edges: the edges before are kept.
bool ReadShapeRecords(cBitReader& reader, const sStyleFormat& format, sShape& shape);

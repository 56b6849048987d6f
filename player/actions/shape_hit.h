#pragma once
// Whether a point lies on a shape: inside one of its fills (each fill's
// area taken by the even-odd rule, as it is drawn) or on one of its lines.
#include <cstddef>
#include <cstdint>

#include "player/swf/morph_shape.h"
#include "player/swf/shape.h"

// The point is in the shape's twips. Edges counts the edges looked at,
// which the caller charges as work.
bool ShapeContains(const sShape& shape, double x, double y, size_t& edges);

// The same for a morph shape at ratio, without making the shape.
bool MorphShapeContains(const sMorphShape& morph, uint16_t ratio, double x, double y, size_t& edges);

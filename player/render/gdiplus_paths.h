#pragma once
// Outlines of a shape as GDI+ paths in pixels: straight segments as lines,
// quadratic curves as the cubic Bézier curves that trace them.
#include <vector>

#include "player/render/draw_list.h"
#include "player/render/gdiplus_objects.h"
#include "player/render/shape_outline.h"

// Coordinates beyond this many pixels are moved to it: GDI+ computes in
// single precision, and nothing so far away can be seen.
constexpr double MaxPixelCoordinate = 1e6;

// Transforms that shrink an area of one twip below this many square
// pixels flatten a shape to nothing.
constexpr double MinAreaScale = 1e-12;

// Whether a transform is finite and does not flatten what it draws.
bool Drawable(const sAffine& transform);

enum class ePathEnds {
    Close,     // every contour is closed (areas)
    AsDrawn,   // contours stay open unless they end where they start (strokes)
};

// The contours through transform (twips to pixels) as one path filled by
// the even-odd rule. Null when no contour has a segment.
tGpPath MakePath(const std::vector<sContour>& contours, const sAffine& transform, ePathEnds ends);

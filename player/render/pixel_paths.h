#pragma once
// Outlines in the picture's pixels: contours taken through a transform,
// their quadratic curves divided into straight pieces fine enough that the
// eye sees a curve.
#include <cstddef>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/render/shape_outline.h"

// Coordinates beyond this many pixels are moved to it: nothing so far away
// can be seen, and the rasterizer's fixed-point numbers stay in range.
constexpr double MaxPixelCoordinate = 1e6;

// A curve strays at most this many pixels from its straight pieces, and is
// divided into at most MaxCurvePieces of them.
constexpr double CurveTolerance = 0.1;
constexpr int MaxCurvePieces = 256;

// Transforms that shrink an area of one twip below this many square pixels
// flatten a shape to nothing.
constexpr double MinAreaScale = 1e-12;

// Whether a transform is finite and does not flatten what it draws.
bool Drawable(const sAffine& transform);

// A run of points joined by straight lines; closed ones end where they
// start.
struct sPolyline {
    std::vector<sPoint> Points;
    bool Closed = false;
};

// Counts the straight pieces made, against a budget for one frame: once it
// is spent, Flatten makes nothing more.
class cPieceBudget {
public:
    explicit cPieceBudget(size_t pieces) : Left(pieces) {}
    bool Take(size_t pieces);
    bool Spent() const { return Left == 0; }

private:
    size_t Left;
};

// The contours through transform (twips to pixels) as polylines, appended
// to out. With close every contour is closed; otherwise only those ending
// where they start. False when the budget ran out (what was made before
// is kept).
bool Flatten(const std::vector<sContour>& contours, const sAffine& transform, bool close, cPieceBudget& budget,
             std::vector<sPolyline>& out);

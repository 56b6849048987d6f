#pragma once
// Turns a shape's edges into what a drawing library fills and strokes:
// closed outlines per fill style and paths per line style.
//
// Each edge separates its fill 1, on the right of the drawing direction as
// seen on the screen (y downwards), from its fill 0 on the left. A fill's
// outline takes the edges that have it on one side: fill 1's edges as they
// are drawn and fill 0's reversed, so that the fill always lies on the
// right and its edges join head to tail (an edge with the fill on both
// sides bounds nothing and is left out). Joined where end points match
// exactly, outer outlines run clockwise on the screen and holes the other
// way round; areas are filled with the even-odd rule. Edges that do not
// join up (a damaged shape) still form contours, closed by a straight
// segment back to their start.
#include <vector>

#include "player/swf/shape.h"

struct sSegment {
    sPoint Control, To;  // Control == To for straight segments
    bool Curved = false;
};

struct sContour {
    sPoint Start;
    std::vector<sSegment> Segments;
};

struct sFilledArea {
    uint32_t Fill;  // 1-based index into the shape's fills
    std::vector<sContour> Contours;  // each ends at its start
};

// A line style's paths: runs of edges in drawing order, each edge joined to
// the path before it when it starts where that path ends. A path ending
// where it starts is closed.
struct sStroke {
    uint32_t Line;  // 1-based index into the shape's lines
    std::vector<sContour> Paths;  // not necessarily closed
};

// Where one style layer's areas and strokes end in the outline's lists.
struct sOutlineLayer {
    size_t AreasEnd = 0, StrokesEnd = 0;
};

// Only styles with something to draw have an area or a stroke. A style
// layer's areas, and its strokes, lie together: the layers in drawing
// order, each ending where Layers says. Layers with nothing to draw are
// left out; an outline without layers is one layer of all its areas and
// strokes.
struct sShapeOutline {
    std::vector<sFilledArea> Areas;  // in order of fill index
    std::vector<sStroke> Strokes;    // in order of line index
    std::vector<sOutlineLayer> Layers;
};

// The areas and strokes of one layer of an outline: indexes into its lists.
struct sLayerParts {
    size_t FirstArea = 0, EndArea = 0, FirstStroke = 0, EndStroke = 0;
};

// The number of layers of outline, at least one.
size_t LayerCount(const sShapeOutline& outline);
// The parts of layer (below LayerCount) of outline.
sLayerParts LayerParts(const sShapeOutline& outline, size_t layer);

// Takes time near linear in the number of edges and layers.
sShapeOutline BuildOutline(const sShape& shape);

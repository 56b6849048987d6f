#pragma once
// Draws one frame's draw list into a frame buffer: the background colour
// over the whole picture, then each shape anti-aliased through its
// transform and the stage's, its colours through its colour transform,
// and what masks cover only inside them. The fills of a shape are covered
// in one pass from the edges between them, so that fills sharing an edge
// meet without a seam; lines are drawn over the fills.
#include <cstddef>
#include <cstdint>

#include "player/render/draw_list.h"

class cFrameBuffer;

// Straight pieces (edges, pieces of curves and of lines) beyond this many
// in one frame are not drawn: the shapes they belong to are left out.
constexpr size_t MaxFramePieces = size_t{1} << 22;

// stage takes the movie's twips to the picture's pixels; background is
// 0xRRGGBB. Items that cannot be drawn (a transform that is not finite or
// flattens the shape, style numbers out of range) are left out. False when
// the picture is empty.
bool RenderFrame(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBuffer& picture,
                 size_t maxPieces = MaxFramePieces);

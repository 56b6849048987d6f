#pragma once
// Draws one frame's draw list with GDI+ into a frame bitmap: the background
// colour over the whole picture, then each shape anti-aliased through its
// transform and the stage's, its colours through its colour transform,
// and what masks cover clipped to their shapes.
#include <cstdint>

#include "player/render/draw_list.h"

class cFrameBitmap;

// stage takes the movie's twips to the picture's pixels; background is
// 0xRRGGBB. Items that cannot be drawn (a transform that is not finite or
// flattens the shape, style numbers out of range) are left out. False when
// GDI+ cannot draw into the picture, which then holds no more than the
// background.
bool RenderFrame(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBitmap& picture);

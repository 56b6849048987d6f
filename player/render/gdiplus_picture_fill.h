#pragma once
// Areas filled with the bitmap of a gradient or bitmap fill.
#include "player/render/draw_transforms.h"
#include "player/render/fill_pictures.h"
#include "player/render/gdiplus_objects.h"

// Fills path (already in pixels) with the picture's bitmap: its pixels go
// through the picture's matrix and transform (the shape's twips to
// pixels), its colours through color. A repeating picture tiles the
// bitmap; another mirrors it beyond its edges, so that the edge pixels
// stay whole where the area ends at them. Nothing is drawn when the
// transforms flatten the bitmap.
void FillWithPicture(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path, const sFillPicture& picture,
                     const sColorMix& color, const sAffine& transform);

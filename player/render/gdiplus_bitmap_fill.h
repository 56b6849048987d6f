#pragma once
// Areas filled with a bitmap fill's pixels.
#include "player/render/draw_transforms.h"
#include "player/render/gdiplus_objects.h"
#include "player/render/movie_bitmap.h"
#include "player/render/shape.h"

// Fills path (already in pixels) with bitmap: its pixels go through the
// fill's bitmap matrix and transform (the shape's twips to pixels), its
// colours through color. A repeating fill tiles the bitmap; a clipped one
// mirrors it beyond its edges, so that the edge pixels stay whole where the
// area ends at them. Nothing is drawn when the transforms flatten the
// bitmap.
void FillWithBitmap(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path, const sFillStyle& fill,
                    const sMovieBitmap& bitmap, const sColorMix& color, const sAffine& transform);

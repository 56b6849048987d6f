#pragma once
// What scripts ask of two bitmaps' pixels: how they differ, and whether
// their pixels of at least some alpha meet.
#include "player/bitmaps/bitmap_painting.h"
#include "player/bitmaps/script_bitmap.h"

// Writes into differences (of the same size as left and right) each
// pixel's difference, of the colours as the premultiplied channels behind
// them give them back rounded to the nearest: nothing where the pixels are the same; where the
// colours differ, opaque left's colour less right's, channel by channel
// modulo 256; where only the alphas differ, white of left's alpha less
// right's. Returns whether any pixel differs.
bool Differences(const cScriptBitmap& left, const cScriptBitmap& right, cScriptBitmap& differences);

// Whether a pixel of rect (cut to the bitmap) has at least alpha.
bool HitsArea(const cScriptBitmap& bitmap, int alpha, sPixelRect rect);

// One bitmap placed at a point of its own.
struct sPlacedBitmap {
    const cScriptBitmap* Bitmap = nullptr;
    int X = 0, Y = 0;  // where its top left corner lies
    int Alpha = 0;     // the least alpha that counts
};

// Whether a pixel of one bitmap and the pixel of the other on it both
// have at least their bitmap's alpha.
bool HitsBitmap(const sPlacedBitmap& first, const sPlacedBitmap& second);

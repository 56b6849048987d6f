#pragma once
// The colours a bitmap fill (or a gradient laid out as a bitmap) gives
// along a row of the picture: each pixel's centre taken back into the
// bitmap, its colour read there (the nearest bitmap pixel, or the four
// nearest blended when the fill is smoothed), repeated beyond the bitmap's
// edges or held at them, then through the colour transform (which leaves
// transparent pixels transparent).
#include <agg_color_rgba.h>

#include "player/render/draw_transforms.h"
#include "player/render/fill_pictures.h"

// A colour (0xAARRGGBB) with its alpha premultiplied.
agg::rgba8 PremultipliedColor(uint32_t argb);

class cBitmapSpans {
public:
    // picture's bitmap (which must be there) drawn through shapeToPixels,
    // its colours through mix.
    cBitmapSpans(const sFillPicture& picture, const sAffine& shapeToPixels, const sColorMix& mix);

    // False when the fill's matrix flattens it: it draws nothing.
    bool Drawable() const { return Invertible; }

    // The colours of length pixels from (x, y) rightwards, alpha
    // premultiplied.
    void Generate(agg::rgba8* span, int x, int y, unsigned length) const;

private:
    // Bitmap pixel (column, row), wherever they lie, as the fill's edges
    // take them: packed and premultiplied.
    uint32_t Texel(long long column, long long row) const;
    // The pixel at bitmap coordinates u, v (16.16 fixed point): the one
    // they fall in, or the four around them blended (coordinates half a
    // pixel back, so that pixel centres take a pixel's colour alone).
    uint32_t Nearest(long long u, long long v) const;
    uint32_t Smoothed(long long u, long long v) const;
    // A premultiplied pixel through the colour transform; transparent
    // pixels are left as they are.
    uint32_t Mixed(uint32_t pixel) const;
    // The pixels along a span from u, v (16.16 fixed point), stepping by
    // stepU, stepV.
    template <bool tSmooth>
    void Sample(agg::rgba8* span, long long u, long long v, long long stepU, long long stepV, unsigned length) const;

    const sMovieBitmap& Bitmap;
    const bool Repeats, Smooth;
    const sColorMix Mix;
    const bool Mixes;  // Mix is not the identity
    // With a transform that only scales alpha by at most 1: the factor in
    // 255ths, applied to premultiplied pixels directly; else -1.
    int AlphaFactor = -1;
    sAffine ToBitmap;  // picture pixels to bitmap pixels
    bool Invertible = false;
};

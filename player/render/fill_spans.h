#pragma once
// The colours a bitmap fill (or a gradient laid out as a bitmap) gives
// along a row of the picture: each pixel's centre taken back into the
// bitmap, its colour read there (the nearest bitmap pixel, or the four
// nearest blended when the fill is smoothed), repeated beyond the bitmap's
// edges or held at them, then through the colour transform.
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
    // take them: premultiplied.
    agg::rgba8 Texel(long long column, long long row) const;
    agg::rgba8 Nearest(double u, double v) const;
    agg::rgba8 Smoothed(double u, double v) const;

    const sMovieBitmap& Bitmap;
    const bool Repeats, Smooth;
    const sColorMix Mix;
    const bool Mixes;  // Mix is not the identity
    sAffine ToBitmap;  // picture pixels to bitmap pixels
    bool Invertible = false;
};

#pragma once
// What bitmap fills show, made ready for the renderer: each becomes the
// movie's bitmap with the matrix that takes its pixels to the shape's
// twips.
#include <cstdint>
#include <memory>
#include <vector>

#include "player/render/bitmap_library.h"
#include "player/render/draw_transforms.h"
#include "player/swf/shape.h"

// A fill without a bitmap (solid fills, gradients, bitmaps the movie does
// not hold) is drawn from its style.
struct sFillPicture {
    const sMovieBitmap* Bitmap = nullptr;
    sAffine Matrix;         // the bitmap's pixels to the shape's twips
    bool Repeats = true;    // tiled beyond its edges, else their pixels held
    bool Smoothed = true;
};

// The pictures of one shape's fills, by fill style, of its lines filled
// with bitmaps, by line style, and the movie bitmaps they use.
struct sShapePictures {
    std::vector<sFillPicture> Fills;
    std::vector<sFillPicture> Lines;
    std::vector<std::shared_ptr<const sMovieBitmap>> Bitmaps;
};

class cFillPictures {
public:
    explicit cFillPictures(cBitmapLibrary& bitmaps) : Bitmaps(bitmaps) {}

    // The pictures of shape's fills, its bitmaps as defined at frame of the
    // main timeline.
    sShapePictures Make(const sShape& shape, int frame);

private:
    sFillPicture Picture(const sFillStyle& fill, int frame, sShapePictures& pictures);

    cBitmapLibrary& Bitmaps;
};

#pragma once
// What gradient and bitmap fills show, made ready for the renderer: each
// such fill becomes a bitmap with the matrix that takes its pixels to the
// shape's twips. Gradients are laid out as bitmaps of their own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/render/bitmap_library.h"
#include "player/render/draw_transforms.h"
#include "player/swf/shape.h"

// A fill without a bitmap (solid fills, bitmaps the movie does not hold,
// gradients beyond the budget) is drawn in its colour.
struct sFillPicture {
    const sMovieBitmap* Bitmap = nullptr;
    sAffine Matrix;         // the bitmap's pixels to the shape's twips
    bool Repeats = true;    // tiled beyond its edges, else mirrored
    bool Smoothed = true;
};

// The pictures of one shape's fills, by fill style, and the gradient and
// movie bitmaps they use.
struct sShapePictures {
    std::vector<sFillPicture> Fills;
    std::vector<std::shared_ptr<const sMovieBitmap>> Gradients;
    std::vector<std::shared_ptr<const sMovieBitmap>> Bitmaps;
};

// Pixels of gradient bitmaps shared by the shapes of one movie (64 MiB),
// and of those one shape's pictures own (16 MiB).
constexpr uint64_t MaxSharedGradientPixels = uint64_t{1} << 24;
constexpr uint64_t MaxOwnGradientPixels = uint64_t{1} << 22;

class cFillPictures {
public:
    explicit cFillPictures(cBitmapLibrary& bitmaps, uint64_t maxSharedPixels = MaxSharedGradientPixels,
                           uint64_t maxOwnPixels = MaxOwnGradientPixels)
        : Bitmaps(bitmaps), MaxSharedPixels(maxSharedPixels), MaxOwnPixels(maxOwnPixels)
    {
    }

    // The pictures of shape's fills, its bitmaps as defined at frame of the
    // main timeline (where the shape is defined). With shared, the gradient bitmaps are
    // kept and shared by every shape of the movie with the same gradient;
    // without (morph shapes at one ratio), they belong to the pictures
    // alone. Gradients beyond either budget get no picture.
    sShapePictures Make(const sShape& shape, int frame, bool shared);

private:
    std::shared_ptr<const sMovieBitmap> Gradient(const sFillStyle& fill, bool shared, uint64_t& ownPixels);

    cBitmapLibrary& Bitmaps;
    const uint64_t MaxSharedPixels, MaxOwnPixels;
    std::map<std::string, std::shared_ptr<const sMovieBitmap>> Shared;  // by the gradient's description
    uint64_t SharedPixels = 0;
};

// The pixels of the gradient bitmaps in pictures.
uint64_t GradientPixels(const sShapePictures& pictures);

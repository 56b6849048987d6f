#include "player/render/fill_pictures.h"

#include <cstring>

#include "player/render/gradient_bitmap.h"

namespace {

// What makes two gradients draw alike: their form, spread, focal point and
// stops.
std::string Description(const sFillStyle& fill)
{
    std::string text(1, fill.Radial ? 'r' : 'l');
    text += static_cast<char>(fill.Spread);
    char focus[sizeof(double)];
    memcpy(focus, &fill.Focus, sizeof focus);
    text.append(focus, sizeof focus);
    for (const sGradientStop& stop : fill.Stops) {
        text += static_cast<char>(stop.Ratio);
        for (int shift = 0; shift < 32; shift += 8)
            text += static_cast<char>(stop.Color >> shift & 0xFF);
    }
    return text;
}

}  // namespace

sShapePictures cFillPictures::Make(const sShape& shape, int frame, bool shared)
{
    sShapePictures pictures;
    uint64_t ownPixels = 0;
    for (const sFillStyle& fill : shape.Fills) {
        sFillPicture picture;
        if (fill.Kind == eFillKind::Bitmap) {
            std::shared_ptr<const sMovieBitmap> bitmap = Bitmaps.Find(fill.BitmapId, frame);
            picture.Bitmap = bitmap.get();
            if (bitmap != nullptr)
                pictures.Bitmaps.push_back(std::move(bitmap));
            picture.Matrix = sAffine::From(fill.Matrix);
            picture.Repeats = fill.BitmapRepeats;
            picture.Smoothed = fill.BitmapSmoothed;
        } else if (fill.Kind == eFillKind::Gradient) {
            std::shared_ptr<const sMovieBitmap> gradient = Gradient(fill, shared, ownPixels);
            if (gradient != nullptr) {
                picture.Bitmap = gradient.get();
                picture.Matrix = GradientLayout(fill).Then(sAffine::From(fill.Matrix));
                picture.Repeats = fill.Spread != eGradientSpread::Pad;
                pictures.Gradients.push_back(std::move(gradient));
            }
        }
        pictures.Fills.push_back(picture);
    }
    return pictures;
}

std::shared_ptr<const sMovieBitmap> cFillPictures::Gradient(const sFillStyle& fill, bool shared, uint64_t& ownPixels)
{
    uint64_t pixels = fill.Radial ? uint64_t{RadialGradientSide} * RadialGradientSide : LinearGradientWidth;
    if (!shared) {
        if (pixels > MaxOwnPixels - ownPixels)
            return nullptr;
        ownPixels += pixels;
        return std::make_shared<const sMovieBitmap>(GradientBitmap(fill));
    }
    std::string description = Description(fill);
    auto found = Shared.find(description);
    if (found != Shared.end())
        return found->second;
    if (pixels > MaxSharedPixels - SharedPixels)
        return nullptr;
    SharedPixels += pixels;
    auto made = std::make_shared<const sMovieBitmap>(GradientBitmap(fill));
    Shared.emplace(description, made);
    return made;
}

uint64_t GradientPixels(const sShapePictures& pictures)
{
    uint64_t pixels = 0;
    for (const auto& gradient : pictures.Gradients)
        pixels += gradient->Pixels.size();
    return pixels;
}

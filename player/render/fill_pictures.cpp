#include "player/render/fill_pictures.h"

sShapePictures cFillPictures::Make(const sShape& shape, int frame)
{
    sShapePictures pictures;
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
        }
        pictures.Fills.push_back(picture);
    }
    return pictures;
}

#include "player/render/fill_pictures.h"

sShapePictures cFillPictures::Make(const sShape& shape, int frame)
{
    sShapePictures pictures;
    for (const sFillStyle& fill : shape.Fills)
        pictures.Fills.push_back(Picture(fill, frame, pictures));
    for (const sLineStyle& line : shape.Lines)
        pictures.Lines.push_back(line.Filled ? Picture(line.Fill, frame, pictures) : sFillPicture());
    return pictures;
}

sFillPicture cFillPictures::Picture(const sFillStyle& fill, int frame, sShapePictures& pictures)
{
    sFillPicture picture;
    if (fill.Kind != eFillKind::Bitmap)
        return picture;
    std::shared_ptr<const sMovieBitmap> bitmap =
        fill.LivePixels != nullptr ? fill.LivePixels->Shown() : Bitmaps.Find(fill.BitmapId, frame);
    picture.Bitmap = bitmap.get();
    if (bitmap != nullptr)
        pictures.Bitmaps.push_back(std::move(bitmap));
    picture.Matrix = sAffine::From(fill.Matrix);
    picture.Repeats = fill.BitmapRepeats;
    picture.Smoothed = fill.BitmapSmoothed;
    return picture;
}

#include "player/render/bitmap_library.h"

void cBitmapLibrary::Read(uint16_t tagCode, const uint8_t* data, size_t length)
{
    if (tagCode == SwfTag::JpegTables && !HaveTables) {
        JpegTables.assign(data, data + length);
        HaveTables = true;
    }
    if (!IsBitmapTag(tagCode))
        return;
    uint16_t id = 0;
    sMovieBitmap bitmap;
    ReadBitmap(tagCode, data, length, JpegTables, id, bitmap);
    uint64_t pixels = bitmap.Pixels.size();
    if (pixels == 0 || Bitmaps.count(id) != 0 || pixels > MaxPixels - PixelsRead)
        return;
    PixelsRead += pixels;
    Bitmaps.emplace(id, std::move(bitmap));
}

const sMovieBitmap* cBitmapLibrary::Find(uint16_t id) const
{
    auto bitmap = Bitmaps.find(id);
    return bitmap != Bitmaps.end() ? &bitmap->second : nullptr;
}

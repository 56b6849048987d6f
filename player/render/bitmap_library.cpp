#include "player/render/bitmap_library.h"

void cBitmapLibrary::Read(uint16_t tagCode, const uint8_t* data, size_t length)
{
    if (tagCode == SwfTag::JpegTables && !HaveTables) {
        JpegTables.assign(data, data + length);
        HaveTables = true;
    }
    // Every bitmap tag begins with its id: a second definition is not
    // decoded at all, nor is a bitmap larger than what is left of the
    // budget.
    if (!IsBitmapTag(tagCode) || length < 2 || Bitmaps.count(static_cast<uint16_t>(data[0] | data[1] << 8)) != 0)
        return;
    uint16_t id = 0;
    sMovieBitmap bitmap;
    ReadBitmap(tagCode, data, length, JpegTables, id, bitmap, MaxPixels - PixelsRead);
    uint64_t pixels = bitmap.Pixels.size();
    if (pixels == 0)
        return;
    PixelsRead += pixels;
    Bitmaps.emplace(id, std::move(bitmap));
}

const sMovieBitmap* cBitmapLibrary::Find(uint16_t id) const
{
    auto bitmap = Bitmaps.find(id);
    return bitmap != Bitmaps.end() ? &bitmap->second : nullptr;
}

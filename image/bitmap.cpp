/*
 * Works out the sizes a bitmap header implies and owns the pixel block that follows from them.
 * HasSaneSize has to pass before ImageBytes or AllocatePixels is used, since those turn the signed
 * width and height into unsigned numbers without a check.
 */
#include "image/bitmap.h"

#include <cstring>

uint32_t cBitmap::RowBytesFor(uint32_t width, uint16_t bitCount)
{
    // The sum is done in 64 bits because three times a large width overflows 32. At 24 bits, 5
    // pixels take 15 bytes and are padded to (15 + 3) / 4 * 4 = 16.
    uint64_t w = width;
    switch (bitCount) {
    case 1:
        return static_cast<uint32_t>((w + 31) / 32 * 4);
    case 4:
        return static_cast<uint32_t>((w + 7) / 8 * 4);
    case 8:
        return static_cast<uint32_t>((w + 3) / 4 * 4);
    default:
        return static_cast<uint32_t>((3 * w + 3) / 4 * 4);
    }
}

uint32_t cBitmap::ColorCount(const BitmapInfoHeader& header)
{
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    if (header.biClrImportant != 0)
        return header.biClrImportant;
    switch (header.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

uint32_t cBitmap::ImageBytes(const BitmapInfoHeader& header)
{
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    return RowBytesFor(static_cast<uint32_t>(header.biWidth), header.biBitCount) *
           static_cast<uint32_t>(header.biHeight);
}

bool cBitmap::HasSaneSize(const BitmapInfoHeader& header)
{
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return false;
    uint64_t width = static_cast<uint64_t>(header.biWidth);
    // Other bit counts are taken as 24, matching the default case of RowBytesFor.
    uint64_t bits = header.biBitCount == 1 || header.biBitCount == 4 || header.biBitCount == 8 ? header.biBitCount : 24;
    uint64_t rowBytes = (width * bits + 31) / 32 * 4;
    return rowBytes * static_cast<uint64_t>(header.biHeight) <= 0xFFFFFFFFu;
}

bool cBitmap::AllocatePixels()
{
    RowBytes = RowBytesFor(static_cast<uint32_t>(Header.biWidth), Header.biBitCount);
    sPixelBlock block;
    // An earlier block would be overwritten, not released, so call this without pixels.
    if (!ObtainPixelBlock(size_t{RowBytes} * static_cast<uint32_t>(Header.biHeight), block))
        return false;
    PixelMemory = block.Handle;
    Pixels = block.Pixels;
    return true;
}

void cBitmap::FreePixels()
{
    sPixelBlock block;
    block.Handle = PixelMemory;
    block.Pixels = Pixels;
    ReleasePixelBlock(block);
    // ReadBmp frees on failure and the cImage destructor frees again, so the second call must find
    // null pointers.
    PixelMemory = nullptr;
    Pixels = nullptr;
}

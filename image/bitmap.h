#pragma once
// A picture in memory in the form the GDI draws directly: the info header,
// a 256-entry colour table and a separate block of bottom-up pixel rows,
// each row padded to a multiple of 4 bytes. 1, 4 and 8 bits per pixel use
// the colour table; 24 bits are stored blue, green, red.
#include <cstdint>
#include <cstdio>
#include <string>

#include "image/bitmap_format.h"
#include "image/byte_reader.h"
#include "image/pixel_block.h"

struct HDC__;  // a Windows device context (HDC)

class cBitmap {
public:
    // Bytes in one stored row of width pixels.
    static uint32_t RowBytesFor(uint32_t width, uint16_t bitCount);

    // Number of colour-table entries a header calls for.
    static uint32_t ColorCount(const BitmapInfoHeader& header);

    // Size of the stored pixel data (biSizeImage, or what the rows take).
    static uint32_t ImageBytes(const BitmapInfoHeader& header);

    // Whether the bit count and compression pair (and colour count) can be read.
    static bool IsSupportedHeader(const BitmapInfoHeader& header);

    // Whether width, height and row size make a block this system can hold:
    // both positive and the block within 32 bits.
    static bool HasSaneSize(const BitmapInfoHeader& header);

    // Sets RowBytes and obtains a block for the rows of Header; false when
    // it cannot be obtained.
    bool AllocatePixels();

    // Releases the pixel block, if any.
    void FreePixels();

    // Reads a Windows bitmap (file header onwards) into the bitmap,
    // expanding run-length data. Throws cRuntimeError; no pixel block is
    // left behind on failure.
    void ReadBmp(cByteReader& reader);

    // Decodes JPEG data from stream (24-bit result). Returns 0 or an error
    // code of the system's table; never throws. After a failure past the
    // header the rows decoded so far stay in the pixel block.
    uint32_t DecodeJpeg(FILE* stream);

    // The Windows bitmap at offset in the file name. Throws cRuntimeError.
    void LoadBmp(const std::string& name, uint32_t offset);

    // The JPEG picture at offset in the file name. Returns 0 or an error
    // code; on failure the thread's last Windows error names the cause.
    uint32_t LoadJpeg(const std::string& name, uint32_t offset);

    // Draws the whole bitmap at (x, y) at its own size; false on GDI failure.
    bool Draw(HDC__* dc, int x, int y, uint32_t rop) const;

    // Header and Palette are contiguous and first: the object's address is
    // a BITMAPINFO with a 256-entry colour table.
    BitmapInfoHeader Header = {};
    RgbQuad Palette[PaletteSize] = {};
    void* PixelMemory = nullptr;
    uint8_t* Pixels = nullptr;
    uint32_t RowBytes = 0;

protected:
    // Replaces the compressed data by the expanded rows (BI_RLE8 or BI_RLE4
    // headers; others are left alone).
    void ExpandRle(const uint8_t* data, size_t size);
    void ExpandRle8(const uint8_t* data, size_t size);
    void ExpandRle4(const uint8_t* data, size_t size);

private:
    void ReadPixelData(cByteReader& reader);
    void ExpandInto(void (*expand)(const uint8_t*, size_t, const struct sRleTarget&), const uint8_t* data,
                    size_t size);
};

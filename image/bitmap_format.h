#pragma once
// Byte layout of Windows bitmaps: the 14-byte file header, the 40-byte info
// header and the colour table entries, little-endian and packed, the same
// bytes as the Windows structures of those names.
#include <cstddef>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "bitmap headers are read in place: little-endian only");

constexpr uint32_t BiRgb = 0;
constexpr uint32_t BiRle8 = 1;
constexpr uint32_t BiRle4 = 2;
constexpr uint16_t BitmapSignature = 0x4D42;  // "BM"
constexpr size_t PaletteSize = 256;

#pragma pack(push, 1)

struct BitmapFileHeader {
    uint16_t bfType;
    uint32_t bfSize;
    uint16_t bfReserved1;
    uint16_t bfReserved2;
    uint32_t bfOffBits;
};

struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

struct RgbQuad {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};

#pragma pack(pop)

static_assert(sizeof(BitmapFileHeader) == 14, "file header layout");
static_assert(sizeof(BitmapInfoHeader) == 40, "info header layout");
static_assert(sizeof(RgbQuad) == 4, "colour table entry layout");

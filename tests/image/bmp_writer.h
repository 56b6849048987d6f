#pragma once
// Windows bitmap files made in memory for tests and fuzz seeds.
#include <cstring>
#include <string>
#include <vector>

#include "image/bitmap_format.h"

struct sTestBmp {
    int32_t Width = 1;
    int32_t Height = 1;
    uint16_t BitCount = 24;
    uint32_t Compression = BiRgb;
    uint32_t SizeImage = 0;   // 0: left for the reader to compute (or the data's size for RLE)
    uint32_t ClrUsed = 0;
    uint32_t ClrImportant = 0;
    uint32_t InfoSize = 40;
    std::vector<RgbQuad> Palette;  // written as given
    std::string Data;              // pixel data as stored
};

// The file bytes: file header, info header, colour table, data.
inline std::string BmpFile(const sTestBmp& bmp)
{
    BitmapInfoHeader info = {};
    info.biSize = bmp.InfoSize;
    info.biWidth = bmp.Width;
    info.biHeight = bmp.Height;
    info.biPlanes = 1;
    info.biBitCount = bmp.BitCount;
    info.biCompression = bmp.Compression;
    info.biSizeImage = bmp.SizeImage != 0 || bmp.Compression == BiRgb ? bmp.SizeImage
                                                                       : static_cast<uint32_t>(bmp.Data.size());
    info.biClrUsed = bmp.ClrUsed;
    info.biClrImportant = bmp.ClrImportant;
    uint32_t offBits = static_cast<uint32_t>(sizeof(BitmapFileHeader) + sizeof info + bmp.Palette.size() * 4);
    BitmapFileHeader file = {BitmapSignature, static_cast<uint32_t>(offBits + bmp.Data.size()), 0, 0, offBits};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    if (!bmp.Palette.empty())
        bytes.append(reinterpret_cast<const char*>(bmp.Palette.data()), bmp.Palette.size() * sizeof(RgbQuad));
    return bytes + bmp.Data;
}

// A grey ramp colour table of count entries.
inline std::vector<RgbQuad> GreyPalette(size_t count)
{
    std::vector<RgbQuad> palette(count);
    for (size_t i = 0; i < count; ++i) {
        auto level = static_cast<uint8_t>(count > 1 ? i * 255 / (count - 1) : 0);
        palette[i] = {level, level, level, 0};
    }
    return palette;
}

// A 24-bit bitmap file of one colour.
inline std::string SolidBmpFile(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    sTestBmp bmp;
    bmp.Width = width;
    bmp.Height = height;
    std::string row;
    for (int32_t x = 0; x < width; ++x)
        row += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    row.resize((row.size() + 3) / 4 * 4, '\0');
    for (int32_t y = 0; y < height; ++y)
        bmp.Data += row;
    return BmpFile(bmp);
}

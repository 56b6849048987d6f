#pragma once
// Bitmap tags assembled in code: lossless pixels packed with zlib in each
// pixel format, and JPEG data as whole streams, as tables and picture
// apart, and with an alpha plane.
#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer/swf_writer.h"

// A lossless bitmap tag: DefineBitsLossless2 with alpha, else
// DefineBitsLossless. rows are the packed pixel rows (padded to 32 bits by
// the caller), table the colour table of format 3.
inline std::string LosslessTag(uint16_t id, uint8_t format, uint16_t width, uint16_t height, bool alpha,
                               const std::string& table, const std::string& rows)
{
    cBitWriter head;
    head.U16(id);
    head.U8(format);
    head.U16(width);
    head.U16(height);
    if (format == 3)
        head.U8(static_cast<uint8_t>(table.size() / (alpha ? 4 : 3) - 1));
    return Tag(alpha ? 36 : 20, head.Bytes + Deflated(table + rows), true);
}

// Format 5 from 0xAARRGGBB pixels, rows top down: without alpha the pixels
// are stored opaque, with it multiplied by their alpha as the format wants.
inline std::string Lossless32Tag(uint16_t id, uint16_t width, uint16_t height, const std::vector<uint32_t>& pixels,
                                 bool alpha)
{
    std::string rows;
    for (uint32_t pixel : pixels) {
        uint32_t a = alpha ? pixel >> 24 : 0;
        auto channel = [&](int shift) {
            uint32_t value = pixel >> shift & 0xFF;
            return static_cast<char>(alpha ? (value * a + 127) / 255 : value);
        };
        rows += std::string{static_cast<char>(a), channel(16), channel(8), channel(0)};
    }
    return LosslessTag(id, 5, width, height, alpha, "", rows);
}

// A bitmap tag of code holding the id, then data.
inline std::string BitmapTag(uint16_t code, uint16_t id, const std::string& data)
{
    cBitWriter head;
    head.U16(id);
    return Tag(code, head.Bytes + data, true);
}

inline std::string DefineBitsJpeg2(uint16_t id, const std::string& jpeg)
{
    return BitmapTag(21, id, jpeg);
}

// DefineBitsJPEG3: the JPEG data, then one alpha byte per pixel.
inline std::string DefineBitsJpeg3(uint16_t id, const std::string& jpeg, const std::string& alpha)
{
    cBitWriter offset;
    offset.U32(static_cast<uint32_t>(jpeg.size()));
    return BitmapTag(35, id, offset.Bytes + jpeg + Deflated(alpha));
}

// A whole JPEG stream split into the movie's JPEGTables (start marker,
// quantisation and Huffman tables, end marker) and the picture of a
// DefineBits tag (the stream without those tables).
struct sSplitJpeg {
    std::string Tables, Picture;
};

inline sSplitJpeg SplitJpeg(const std::string& jpeg)
{
    sSplitJpeg split = {"\xFF\xD8", "\xFF\xD8"};
    size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at + 1]) != 0xDA) {
        size_t length = 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
        uint8_t marker = static_cast<uint8_t>(jpeg[at + 1]);
        bool table = marker == 0xDB || marker == 0xC4;
        (table ? split.Tables : split.Picture) += jpeg.substr(at, length);
        at += length;
    }
    split.Tables += "\xFF\xD9";
    split.Picture += jpeg.substr(at);
    return split;
}

inline std::string JpegTablesTag(const std::string& tables)
{
    return Tag(8, tables, true);
}

inline std::string DefineBits(uint16_t id, const std::string& picture)
{
    return BitmapTag(6, id, picture);
}

#pragma once
// Bitmap characters of a movie decoded into pixels: DefineBits (JPEG data
// whose tables the movie's JPEGTables tag holds), DefineBitsJPEG2 and 3
// (whole JPEG data, 3 with a zlib-packed alpha plane), DefineBitsLossless
// and 2 (zlib-packed colour-mapped, 15-bit and 32-bit pixels; 2 with
// alpha).
#include <cstddef>
#include <cstdint>
#include <vector>

struct sMovieBitmap {
    uint32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // rows top down, 0xAARRGGBB, alpha not premultiplied
};

// Bitmaps of more pixels than this are not read (64 MiB of pixels).
constexpr uint64_t MaxBitmapPixels = uint64_t{1} << 24;

namespace SwfTag {
constexpr uint16_t DefineBits = 6;
constexpr uint16_t JpegTables = 8;
constexpr uint16_t DefineBitsLossless = 20;
constexpr uint16_t DefineBitsJpeg2 = 21;
constexpr uint16_t DefineBitsJpeg3 = 35;
constexpr uint16_t DefineBitsLossless2 = 36;
}  // namespace SwfTag

bool IsBitmapTag(uint16_t tagCode);

// Reads a bitmap tag (its data after the tag header) into the character id
// and the bitmap; jpegTables is the data of the movie's JPEGTables tag
// (used by DefineBits). False when the tag is damaged or of a kind this
// reader does not decode (JPEG data holding another picture format, CMYK
// JPEG, an unknown pixel format, more than maxPixels, which is checked
// before any pixel is decoded): the bitmap is then empty, or, when only
// the pixel data was cut short, holds the pixels read before the damage
// with the rest transparent.
bool ReadBitmap(uint16_t tagCode, const uint8_t* data, size_t length, const std::vector<uint8_t>& jpegTables,
                uint16_t& id, sMovieBitmap& bitmap, uint64_t maxPixels = MaxBitmapPixels);

// JPEG data (with stray end and start markers between its tables and its
// picture, as movie files store it) decoded into opaque pixels; false and
// an empty bitmap when it cannot be decoded or holds more than maxPixels.
bool DecodeMovieJpeg(const uint8_t* data, size_t length, sMovieBitmap& bitmap, uint64_t maxPixels);

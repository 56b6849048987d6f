#include "player/swf/movie_bitmap.h"

#include <algorithm>

#include "player/swf/bit_reader.h"
#include "player/swf/inflate.h"

namespace {

namespace PixelFormat {
constexpr uint8_t ColorMapped = 3;  // 8-bit indices into a colour table
constexpr uint8_t Rgb15 = 4;        // DefineBitsLossless only
constexpr uint8_t Rgb32 = 5;        // padding byte or alpha, red, green, blue
}  // namespace PixelFormat

uint32_t Opaque(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// DefineBitsLossless2 and DefineBitsJPEG3 store colours multiplied by their
// alpha; the bitmap keeps them straight.
uint32_t Straightened(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    // Besides giving transparent pixels one single value, this keeps the division below from
    // dividing by zero.
    if (alpha == 0)
        return 0;
    // Half of alpha is added to round to nearest: alpha 128 and value 64 give 16384 / 128 = 128. A
    // value greater than its alpha would pass 255, hence the cap.
    auto channel = [alpha](uint32_t value) { return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha); };
    return alpha << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// One table entry or pixel of four bytes: a padding byte or alpha first.
uint32_t FourByteColor(const uint8_t* bytes, bool alpha)
{
    return alpha ? Straightened(bytes[0], bytes[1], bytes[2], bytes[3]) : Opaque(bytes[1], bytes[2], bytes[3]);
}

// Five bits per channel, big-endian, the top bit unused.
uint32_t Rgb15Color(const uint8_t* bytes)
{
    uint32_t value = uint32_t{bytes[0]} << 8 | bytes[1];
    // Repeating the top three bits below the five spreads the range fully: 31 becomes 248 | 7 =
    // 255, and 0 stays 0.
    auto channel = [](uint32_t five) { return five << 3 | five >> 2; };
    return Opaque(channel(value >> 10 & 31), channel(value >> 5 & 31), channel(value & 31));
}

bool ReadLossless(const uint8_t* data, size_t length, bool alpha, uint16_t& id, sMovieBitmap& bitmap,
                  uint64_t maxPixels)
{
    cBitReader reader(data, length);
    id = reader.U16();
    uint8_t format = reader.U8();
    uint32_t width = reader.U16();
    uint32_t height = reader.U16();
    // The byte holds the number of colours less one, so 255 means 256. Only the colour-mapped
    // format has it, and reading it for others would shift the start of the packed data.
    size_t colors = format == PixelFormat::ColorMapped ? reader.U8() + size_t{1} : 0;
    bool known = format == PixelFormat::ColorMapped || format == PixelFormat::Rgb32 ||
                 (format == PixelFormat::Rgb15 && !alpha);
    if (reader.Overrun() || !known || uint64_t{width} * height > maxPixels)
        return false;
    // Table entries are red, green, blue (and alpha in DefineBitsLossless2);
    // rows of pixels are padded to whole 32-bit words.
    size_t entryBytes = alpha ? 4 : 3;
    size_t pixelBytes = format == PixelFormat::ColorMapped ? 1 : format == PixelFormat::Rgb15 ? 2 : 4;
    // Three 15-bit pixels take 6 bytes and are padded to 8; 32-bit rows need no padding.
    size_t rowBytes = (width * pixelBytes + 3) / 4 * 4;
    size_t tableBytes = colors * entryBytes;
    size_t start = reader.BytePosition();
    std::vector<uint8_t> packed = Inflate(data + start, length - start, tableBytes + rowBytes * height);

    // Entries cut off by damage stay 0, which is transparent.
    std::vector<uint32_t> table(colors, 0);
    for (size_t i = 0; i < colors && (i + 1) * entryBytes <= packed.size(); ++i) {
        const uint8_t* entry = &packed[i * entryBytes];
        table[i] = alpha ? Straightened(entry[3], entry[0], entry[1], entry[2]) : Opaque(entry[0], entry[1], entry[2]);
    }
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.Pixels.assign(size_t{width} * height, 0);
    // A width or height of zero is valid but has no row whose address could be taken below.
    if (bitmap.Pixels.empty())
        return true;
    for (uint32_t y = 0; y < height; ++y) {
        size_t rowStart = tableBytes + y * rowBytes;
        // Only the pixels of a row must be there, so a last row without its padding still counts.
        // Rows from the first short one on stay transparent.
        if (rowStart + width * pixelBytes > packed.size())
            return false;
        const uint8_t* source = packed.data() + rowStart;
        uint32_t* row = &bitmap.Pixels[size_t{y} * width];
        for (uint32_t x = 0; x < width; ++x) {
            // An index past the table gives a transparent pixel instead of a read outside it.
            if (format == PixelFormat::ColorMapped)
                row[x] = source[x] < colors ? table[source[x]] : 0;
            else if (format == PixelFormat::Rgb15)
                row[x] = Rgb15Color(source + 2 * x);
            else
                row[x] = FourByteColor(source + 4 * x, alpha);
        }
    }
    return true;
}

// DefineBitsJPEG3: the JPEG data, its colours multiplied by their alpha,
// then one zlib-packed alpha byte per pixel. Alpha missing at the end
// leaves those pixels opaque.
bool ReadJpegWithAlpha(const uint8_t* data, size_t length, sMovieBitmap& bitmap, uint64_t maxPixels)
{
    cBitReader reader(data, length);
    uint32_t alphaOffset = reader.U32();
    if (reader.Overrun() || alphaOffset > length - 4 || !DecodeMovieJpeg(data + 4, alphaOffset, bitmap, maxPixels))
        return false;
    size_t alphaStart = 4 + size_t{alphaOffset};
    std::vector<uint8_t> alpha = Inflate(data + alphaStart, length - alphaStart, bitmap.Pixels.size());
    for (size_t i = 0; i < alpha.size(); ++i) {
        uint32_t color = bitmap.Pixels[i];
        bitmap.Pixels[i] = Straightened(alpha[i], color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
    }
    return alpha.size() == bitmap.Pixels.size();
}

}  // namespace

bool IsBitmapTag(uint16_t tagCode)
{
    return tagCode == SwfTag::DefineBits || tagCode == SwfTag::DefineBitsJpeg2 || tagCode == SwfTag::DefineBitsJpeg3 ||
           tagCode == SwfTag::DefineBitsLossless || tagCode == SwfTag::DefineBitsLossless2;
}

bool ReadBitmap(uint16_t tagCode, const uint8_t* data, size_t length, const std::vector<uint8_t>& jpegTables,
                uint16_t& id, sMovieBitmap& bitmap, uint64_t maxPixels)
{
    bitmap = sMovieBitmap{};
    // A caller can lower the limit but not raise it.
    maxPixels = std::min(maxPixels, MaxBitmapPixels);
    if (length < 2 || !IsBitmapTag(tagCode))
        return false;
    id = static_cast<uint16_t>(data[0] | data[1] << 8);
    const uint8_t* rest = data + 2;
    size_t restLength = length - 2;
    switch (tagCode) {
    case SwfTag::DefineBits: {
        // The tables must precede the picture that uses them; the end and start markers left
        // between the two are dropped by DecodeMovieJpeg.
        std::vector<uint8_t> joined = jpegTables;
        joined.insert(joined.end(), rest, rest + restLength);
        return DecodeMovieJpeg(joined.data(), joined.size(), bitmap, maxPixels);
    }
    case SwfTag::DefineBitsJpeg2:
        return DecodeMovieJpeg(rest, restLength, bitmap, maxPixels);
    case SwfTag::DefineBitsJpeg3:
        return ReadJpegWithAlpha(rest, restLength, bitmap, maxPixels);
    default:
        // Only the two lossless tags get here. They are passed whole, since ReadLossless reads the
        // id itself.
        return ReadLossless(data, length, tagCode == SwfTag::DefineBitsLossless2, id, bitmap, maxPixels);
    }
}

// Reading Windows bitmaps (the Windows 3 form: 14-byte file header, 40-byte
// info header) at 1, 4, 8 and 24 bits per pixel, uncompressed or
// run-length encoded.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "image/bitmap.h"
#include "image/rle.h"
#include "support/error_table.h"
#include "support/runtime_error.h"

namespace {

[[noreturn]] void FailInvalidFormat()
{
    throw cRuntimeError(FindOwnErrorMessage(ErrorCode::FormatInvalid));
}

[[noreturn]] void FailOutOfMemory()
{
    throw cRuntimeError(FindOwnErrorMessage(ErrorCode::OutOfMemory));
}

}  // namespace

bool cBitmap::IsSupportedHeader(const BitmapInfoHeader& header)
{
    bool pairAllowed = false;
    switch (header.biBitCount) {
    case 1:
    case 24:
        pairAllowed = header.biCompression == BiRgb;
        break;
    case 4:
        pairAllowed = header.biCompression == BiRgb || header.biCompression == BiRle4;
        break;
    case 8:
        pairAllowed = header.biCompression == BiRgb || header.biCompression == BiRle8;
        break;
    default:
        break;
    }
    return pairAllowed && header.biClrUsed <= PaletteSize;
}

void cBitmap::ReadBmp(cByteReader& reader)
{
    try {
        BitmapFileHeader file;
        reader.Read(&file, sizeof file);
        if (file.bfType != BitmapSignature)
            FailInvalidFormat();
        reader.Read(&Header, sizeof Header);
        if (Header.biSize != sizeof(BitmapInfoHeader) || !IsSupportedHeader(Header) ||
            ColorCount(Header) > PaletteSize || !HasSaneSize(Header))
            FailInvalidFormat();
        if (uint32_t colors = ColorCount(Header))
            reader.Read(Palette, colors * sizeof(RgbQuad));
        // Uncompressed rows must be there before their block is obtained, so
        // that a short file cannot make the reader clear a huge block.
        uint64_t rowBytes = RowBytesFor(static_cast<uint32_t>(Header.biWidth), Header.biBitCount);
        if (Header.biCompression == BiRgb &&
            std::min<uint64_t>(ImageBytes(Header), rowBytes * static_cast<uint32_t>(Header.biHeight)) >
                reader.Remaining())
            reader.FailEndOfFile();
        if (!AllocatePixels())
            FailOutOfMemory();
        ReadPixelData(reader);
    } catch (...) {
        FreePixels();
        throw;
    }
}

// Uncompressed rows are read straight into the block (only what the rows
// need; missing bytes become zero). Run-length data, which can be larger
// than the expanded picture, is read into a block of its own size first.
void cBitmap::ReadPixelData(cByteReader& reader)
{
    size_t blockSize = size_t{RowBytes} * static_cast<uint32_t>(Header.biHeight);
    if (Header.biCompression == BiRgb) {
        size_t wanted = ImageBytes(Header);
        if (wanted > blockSize)
            wanted = blockSize;
        reader.Read(Pixels, static_cast<uint32_t>(wanted));
        memset(Pixels + wanted, 0, blockSize - wanted);
        return;
    }
    uint32_t size = Header.biSizeImage;
    if (size == 0)
        FailInvalidFormat();
    if (size > reader.Remaining())
        reader.FailEndOfFile();
    std::unique_ptr<uint8_t, decltype(&free)> compressed(static_cast<uint8_t*>(malloc(size)), free);
    if (!compressed)
        FailOutOfMemory();
    reader.Read(compressed.get(), size);
    ExpandRle(compressed.get(), size);
}

void cBitmap::ExpandRle(const uint8_t* data, size_t size)
{
    if (Header.biCompression == BiRle8)
        ExpandRle8(data, size);
    else if (Header.biCompression == BiRle4)
        ExpandRle4(data, size);
}

// Pixels the data skips keep index 0.
void cBitmap::ExpandInto(void (*expand)(const uint8_t*, size_t, const sRleTarget&), const uint8_t* data, size_t size)
{
    uint32_t height = static_cast<uint32_t>(Header.biHeight);
    memset(Pixels, 0, size_t{RowBytes} * height);
    expand(data, size, {Pixels, RowBytes, height});
    Header.biCompression = BiRgb;
    Header.biSizeImage = 0;
}

void cBitmap::ExpandRle8(const uint8_t* data, size_t size)
{
    ExpandInto(ExpandRle8Data, data, size);
}

void cBitmap::ExpandRle4(const uint8_t* data, size_t size)
{
    ExpandInto(ExpandRle4Data, data, size);
}

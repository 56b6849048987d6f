#include <gtest/gtest.h>

#include <string>

#include "image/bitmap.h"
#include "image/bmp_file.h"
#include "tests/image/bmp_writer.h"
#include "tests/image/memory_reader.h"

namespace {

const std::string InvalidFormat = "The file format is invalid or unrecognized.";

// A bitmap that releases its pixels, for the tests.
struct cTestBitmap : cBitmap {
    ~cTestBitmap() { FreePixels(); }
};

// The error reading bytes gives, or "" when it reads.
std::string ReadFailure(cBitmap& bitmap, const std::string& bytes)
{
    cMemoryReader reader(bytes);
    try {
        bitmap.ReadBmp(reader);
    } catch (const cRuntimeError& error) {
        return error.what();
    }
    return "";
}

std::string StoredRows(const cBitmap& bitmap)
{
    return std::string(reinterpret_cast<const char*>(bitmap.Pixels),
                       size_t{bitmap.RowBytes} * static_cast<uint32_t>(bitmap.Header.biHeight));
}

}  // namespace

TEST(BmpReader, ReadsUncompressedPictures)
{
    sTestBmp bmp;
    bmp.Width = 3;
    bmp.Height = 2;
    bmp.Data = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12) + "\x0D\x0E\x0F" + std::string(9, 'r');
    cTestBitmap bitmap;
    ASSERT_EQ(ReadFailure(bitmap, BmpFile(bmp)), "");
    EXPECT_EQ(bitmap.RowBytes, 12u);
    EXPECT_EQ(bitmap.Header.biCompression, BiRgb);
    EXPECT_EQ(StoredRows(bitmap), bmp.Data);
}

TEST(BmpReader, ReadsTheColourTableItNeeds)
{
    sTestBmp bmp;
    bmp.BitCount = 8;
    bmp.Width = 4;
    bmp.Palette = GreyPalette(256);
    bmp.Data = std::string("\x00\x01\xFE\xFF", 4);
    cTestBitmap full;
    ASSERT_EQ(ReadFailure(full, BmpFile(bmp)), "");
    EXPECT_EQ(full.Palette[255].rgbRed, 255);
    EXPECT_EQ(full.Palette[128].rgbGreen, 128);

    bmp.ClrUsed = 2;
    bmp.Palette = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    cTestBitmap two;
    ASSERT_EQ(ReadFailure(two, BmpFile(bmp)), "");
    EXPECT_EQ(two.Palette[1].rgbRed, 60);
    EXPECT_EQ(two.Palette[2].rgbRed, 0);
    EXPECT_EQ(two.Palette[255].rgbBlue, 0);
    EXPECT_EQ(StoredRows(two), bmp.Data);
}

TEST(BmpReader, ExpandsRunLengthPictures)
{
    sTestBmp rle8;
    rle8.BitCount = 8;
    rle8.Compression = BiRle8;
    rle8.Width = 4;
    rle8.Height = 2;
    rle8.ClrUsed = 16;
    rle8.Palette = GreyPalette(16);
    rle8.Data = std::string("\x03\x05\x00\x00\x00\x01", 6);
    cTestBitmap eight;
    ASSERT_EQ(ReadFailure(eight, BmpFile(rle8)), "");
    EXPECT_EQ(StoredRows(eight), std::string("\x05\x05\x05\x00\x00\x00\x00\x00", 8));
    EXPECT_EQ(eight.Header.biCompression, BiRgb);
    EXPECT_EQ(eight.Header.biSizeImage, 0u);

    // Run-length data larger than the expanded picture is read whole.
    sTestBmp photo = rle8;
    photo.Data.clear();
    for (int i = 0; i < 9; ++i)
        photo.Data += std::string("\x00\x02\x00\x00", 4);  // deltas that move nowhere
    photo.Data += std::string("\x00\x01", 2);
    cTestBitmap large;
    EXPECT_EQ(ReadFailure(large, BmpFile(photo)), "");

    sTestBmp rle4 = rle8;
    rle4.BitCount = 4;
    rle4.Compression = BiRle4;
    rle4.Data = std::string("\x04\x12\x00\x01", 4);
    cTestBitmap four;
    ASSERT_EQ(ReadFailure(four, BmpFile(rle4)), "");
    EXPECT_EQ(StoredRows(four), std::string("\x12\x12\x00\x00\x00\x00\x00\x00", 8));
}

TEST(BmpReader, RefusesWhatItCannotRead)
{
    auto with = [](auto change) {
        sTestBmp bmp;
        bmp.Width = 2;
        bmp.Height = 2;
        bmp.Data = std::string(16, 'p');
        change(bmp);
        return BmpFile(bmp);
    };
    std::string notBm = with([](sTestBmp&) {});
    notBm[0] = 'X';
    const struct {
        const char* what;
        std::string bytes;
        std::string failure;
    } cases[] = {
        {"no BM", notBm, InvalidFormat},
        {"16 bits", with([](sTestBmp& b) { b.BitCount = 16; }), InvalidFormat},
        {"32 bits", with([](sTestBmp& b) { b.BitCount = 32; }), InvalidFormat},
        {"1 bit with RLE8", with([](sTestBmp& b) { b.BitCount = 1; b.Compression = BiRle8; }), InvalidFormat},
        {"24 bits with RLE8", with([](sTestBmp& b) { b.Compression = BiRle8; }), InvalidFormat},
        {"more than 256 colours used", with([](sTestBmp& b) { b.BitCount = 8; b.ClrUsed = 300; }), InvalidFormat},
        {"more than 256 important colours", with([](sTestBmp& b) { b.BitCount = 8; b.ClrImportant = 300; }),
         InvalidFormat},
        {"another info header", with([](sTestBmp& b) { b.InfoSize = 124; }), InvalidFormat},
        {"zero width", with([](sTestBmp& b) { b.Width = 0; }), InvalidFormat},
        {"negative height", with([](sTestBmp& b) { b.Height = -2; }), InvalidFormat},
        {"block past 4 GiB", with([](sTestBmp& b) { b.Width = 0x10000; b.Height = 0x10000; }), InvalidFormat},
        {"RLE without data size", with([](sTestBmp& b) {
             b.BitCount = 8;
             b.Compression = BiRle8;
             b.SizeImage = 0;
             b.Data.clear();
             b.Palette = GreyPalette(256);
         }),
         InvalidFormat},
        {"RLE data past the file", with([](sTestBmp& b) {
             b.BitCount = 8;
             b.Compression = BiRle8;
             b.SizeImage = 0x7FFFFFFF;
             b.Palette = GreyPalette(256);
         }),
         MemoryReaderEndText},
        {"broken RLE data", with([](sTestBmp& b) {
             b.BitCount = 8;
             b.Compression = BiRle8;
             b.Palette = GreyPalette(256);
             b.Data = std::string("\x09\x01\x00\x01", 4);
         }),
         InvalidFormat},
        {"pixel data cut short", with([](sTestBmp& b) { b.Data.resize(10); }), MemoryReaderEndText},
        {"header cut short", with([](sTestBmp&) {}).substr(0, 30), MemoryReaderEndText},
    };
    for (const auto& c : cases) {
        cTestBitmap bitmap;
        EXPECT_EQ(ReadFailure(bitmap, c.bytes), c.failure) << c.what;
        EXPECT_EQ(bitmap.Pixels, nullptr) << c.what;
        EXPECT_EQ(bitmap.PixelMemory, nullptr) << c.what;
    }
}

TEST(BmpReader, MissingUncompressedBytesBecomeZero)
{
    sTestBmp bmp;
    bmp.Width = 1;
    bmp.Height = 2;
    bmp.SizeImage = 4;  // one row of the two
    bmp.Data = "abc!";
    cTestBitmap bitmap;
    ASSERT_EQ(ReadFailure(bitmap, BmpFile(bmp)), "");
    EXPECT_EQ(StoredRows(bitmap), std::string("abc!\0\0\0\0", 8));
}

TEST(Bitmap, FreePixelsTwiceIsHarmless)
{
    cBitmap bitmap;
    bitmap.Header.biWidth = 4;
    bitmap.Header.biHeight = 4;
    bitmap.Header.biBitCount = 8;
    ASSERT_TRUE(bitmap.AllocatePixels());
    EXPECT_EQ(bitmap.RowBytes, 4u);
    EXPECT_NE(bitmap.Pixels, nullptr);
    bitmap.FreePixels();
    bitmap.FreePixels();
    EXPECT_EQ(bitmap.Pixels, nullptr);
    EXPECT_EQ(bitmap.PixelMemory, nullptr);
}

TEST(BmpFile, WritesWhatTheReaderReadsBack)
{
    sTestBmp rle4;
    rle4.BitCount = 4;
    rle4.Compression = BiRle4;
    rle4.Width = 5;
    rle4.Height = 2;
    rle4.ClrUsed = 3;
    rle4.Palette = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    rle4.Data = std::string("\x05\x12\x00\x00\x03\x20\x00\x01", 8);
    cTestBitmap original;
    ASSERT_EQ(ReadFailure(original, BmpFile(rle4)), "");

    std::string written = BmpFileBytes(original);
    cTestBitmap copy;
    ASSERT_EQ(ReadFailure(copy, written), "");
    EXPECT_EQ(copy.Header.biBitCount, 4);
    EXPECT_EQ(copy.Header.biClrUsed, 16u);  // a full table for the depth
    EXPECT_EQ(copy.Palette[2].rgbRed, 9);
    EXPECT_EQ(copy.Palette[15].rgbRed, 0);
    EXPECT_EQ(StoredRows(copy), StoredRows(original));
    EXPECT_EQ(written.size(), 14u + 40 + 16 * 4 + 2 * 4);
}

#include <gtest/gtest.h>

#include "image/bitmap.h"
#include "image/image_type.h"

TEST(BitmapRules, RowBytesArePaddedToFourBytes)
{
    const struct {
        uint32_t width;
        uint16_t bits;
        uint32_t bytes;
    } cases[] = {
        {1, 1, 4}, {1, 4, 4}, {1, 8, 4}, {1, 24, 4}, {33, 1, 8}, {32, 1, 4}, {9, 4, 8}, {8, 4, 4},
        {5, 8, 8}, {4, 8, 4}, {3, 24, 12}, {4, 24, 12}, {21845, 24, 65536}, {100000, 24, 300000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cBitmap::RowBytesFor(c.width, c.bits), c.bytes) << c.width << " at " << c.bits;
}

TEST(BitmapRules, ColourCountAndImageBytes)
{
    BitmapInfoHeader header = {};
    header.biBitCount = 8;
    EXPECT_EQ(cBitmap::ColorCount(header), 256u);
    header.biClrImportant = 20;
    EXPECT_EQ(cBitmap::ColorCount(header), 20u);
    header.biClrUsed = 2;
    EXPECT_EQ(cBitmap::ColorCount(header), 2u);
    header = {};
    header.biBitCount = 24;
    EXPECT_EQ(cBitmap::ColorCount(header), 0u);
    header.biBitCount = 1;
    EXPECT_EQ(cBitmap::ColorCount(header), 2u);
    header.biBitCount = 4;
    EXPECT_EQ(cBitmap::ColorCount(header), 16u);

    header = {};
    header.biWidth = 10;
    header.biHeight = 3;
    header.biBitCount = 8;
    EXPECT_EQ(cBitmap::ImageBytes(header), 36u);
    header.biSizeImage = 7;
    EXPECT_EQ(cBitmap::ImageBytes(header), 7u);
}

TEST(BitmapRules, SupportedHeadersAndSaneSizes)
{
    const struct {
        uint16_t bits;
        uint32_t compression;
        bool supported;
    } pairs[] = {
        {1, BiRgb, true},   {4, BiRgb, true},   {4, BiRle4, true}, {8, BiRgb, true},  {8, BiRle8, true},
        {24, BiRgb, true},  {1, BiRle8, false}, {4, BiRle8, false}, {8, BiRle4, false}, {24, BiRle8, false},
        {16, BiRgb, false}, {32, BiRgb, false}, {8, 3, false},
    };
    for (const auto& p : pairs) {
        BitmapInfoHeader header = {};
        header.biBitCount = p.bits;
        header.biCompression = p.compression;
        EXPECT_EQ(cBitmap::IsSupportedHeader(header), p.supported) << p.bits << "/" << p.compression;
    }
    BitmapInfoHeader header = {};
    header.biBitCount = 8;
    header.biClrUsed = 257;
    EXPECT_FALSE(cBitmap::IsSupportedHeader(header));

    const struct {
        int32_t width, height;
        uint16_t bits;
        bool sane;
    } sizes[] = {
        {1, 1, 24, true},         {0, 1, 24, false},          {1, 0, 8, false},
        {-5, 1, 8, false},        {1, -5, 8, false},          {65536, 21845, 24, true},
        {65536, 21846, 24, false}, {0x7FFFFFFF, 1, 24, false}, {0x7FFFFFFF, 0x7FFFFFFF, 1, false},
    };
    for (const auto& s : sizes) {
        BitmapInfoHeader h = {};
        h.biWidth = s.width;
        h.biHeight = s.height;
        h.biBitCount = s.bits;
        EXPECT_EQ(cBitmap::HasSaneSize(h), s.sane) << s.width << "x" << s.height << " at " << s.bits;
    }
}

TEST(ImageType, ComesFromTheLastDot)
{
    const struct {
        const char* name;
        ImageType type;
    } cases[] = {
        {"logo.JPG", ImageType::Jpeg},
        {"logo.Jpeg", ImageType::Jpeg},
        {"logo.bmp", ImageType::WindowsBitmap},
        {"archive.bmp.jpg", ImageType::Jpeg},
        {"noextension", ImageType::Unknown},
        {"saver.scr", ImageType::Unknown},
        {"C:\\v1.2\\file", ImageType::Unknown},
        {"photo.jpgx", ImageType::Unknown},
        {"", ImageType::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageTypeFromName(c.name), c.type) << c.name;
}

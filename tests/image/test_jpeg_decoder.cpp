#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "image/bitmap.h"
#include "support/error_table.h"
#include "tests/image/jpeg_writer.h"

namespace {

struct cTestBitmap : cBitmap {
    ~cTestBitmap() { FreePixels(); }
};

// Decodes bytes through a stream, as the program reads its files.
uint32_t Decode(cBitmap& bitmap, const std::string& bytes)
{
    static int counter = 0;
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vmx-jpeg-test-" + std::to_string(++counter) + ".jpg");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    FILE* stream = fopen(path.string().c_str(), "rb");
    EXPECT_NE(stream, nullptr);
    uint32_t result = stream != nullptr ? bitmap.DecodeJpeg(stream) : ~0u;
    if (stream != nullptr)
        fclose(stream);
    std::filesystem::remove(path);
    return result;
}

// Blue, green, red of the stored pixel x of the stored row y.
std::vector<int> StoredPixel(const cBitmap& bitmap, int x, int y)
{
    const uint8_t* p = bitmap.Pixels + size_t{bitmap.RowBytes} * y + 3 * x;
    return {p[0], p[1], p[2]};
}

void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance = 6)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

}  // namespace

TEST(JpegDecoder, GreyPicturesBecomeBottomUp24BitRows)
{
    sTestJpeg grey;
    grey.Width = 3;
    grey.Height = 2;
    grey.Components = 1;
    grey.Quality = 100;
    grey.Samples = {10, 10, 10, 240, 240, 240};  // top row dark, bottom row light
    cTestBitmap bitmap;
    ASSERT_EQ(Decode(bitmap, JpegBytes(grey)), 0u);
    EXPECT_EQ(bitmap.Header.biSize, 40u);
    EXPECT_EQ(bitmap.Header.biWidth, 3);
    EXPECT_EQ(bitmap.Header.biHeight, 2);
    EXPECT_EQ(bitmap.Header.biBitCount, 24);
    EXPECT_EQ(bitmap.Header.biCompression, BiRgb);
    EXPECT_EQ(bitmap.RowBytes, 12u);
    std::vector<int> bottom = StoredPixel(bitmap, 0, 0);
    std::vector<int> top = StoredPixel(bitmap, 0, 1);
    EXPECT_TRUE(bottom[0] == bottom[1] && bottom[1] == bottom[2]);
    ExpectNear(top, {10, 10, 10}, 20);
    ExpectNear(bottom, {240, 240, 240}, 20);
}

TEST(JpegDecoder, ColoursAreStoredBlueGreenRed)
{
    const struct {
        const char* what;
        sTestJpeg picture;
    } cases[] = {
        {"RGB", FlatJpeg(8, 8, {255, 0, 0})},
        {"one pixel wide", FlatJpeg(1, 5, {255, 0, 0})},
        {"CMYK with the Adobe marker (inverted)", [] {
             sTestJpeg p = FlatJpeg(8, 8, {255, 0, 0, 255});
             p.AdobeMarker = true;
             return p;
         }()},
        {"CMYK without marker", [] {
             sTestJpeg p = FlatJpeg(8, 8, {0, 255, 255, 0});
             p.AdobeMarker = false;
             return p;
         }()},
        {"progressive", [] {
             sTestJpeg p = FlatJpeg(16, 16, {255, 0, 0});
             p.Progressive = true;
             return p;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cTestBitmap bitmap;
        ASSERT_EQ(Decode(bitmap, JpegBytes(c.picture)), 0u);
        EXPECT_EQ(bitmap.RowBytes, cBitmap::RowBytesFor(static_cast<uint32_t>(c.picture.Width), 24));
        ExpectNear(StoredPixel(bitmap, 0, 0), {0, 0, 255}, 12);
    }
}

TEST(JpegDecoder, ACutOffStreamDecodesToTheEnd)
{
    sTestJpeg noisy = FlatJpeg(64, 64, {0, 128, 255});
    for (size_t i = 0; i < noisy.Samples.size(); ++i)
        noisy.Samples[i] = static_cast<unsigned char>(i * 7919 % 251);
    std::string bytes = JpegBytes(noisy);
    cTestBitmap bitmap;
    EXPECT_EQ(Decode(bitmap, bytes.substr(0, bytes.size() / 2)), 0u);
    EXPECT_EQ(bitmap.Header.biHeight, 64);
    EXPECT_NE(bitmap.Pixels, nullptr);
}

TEST(JpegDecoder, DamagedHeadersFailWithoutPixels)
{
    std::string bytes = JpegBytes(FlatJpeg(8, 8, {1, 2, 3}));
    for (const std::string& damaged : {std::string("not a jpeg at all"), bytes.substr(0, 20), std::string()}) {
        cTestBitmap bitmap;
        EXPECT_EQ(Decode(bitmap, damaged), ErrorCode::FormatInvalid);
        EXPECT_EQ(bitmap.Pixels, nullptr);
    }
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "movie_writer/bitmap_writer.h"
#include "player/render/bitmap_library.h"
#include "player/swf/movie_bitmap.h"
#include "tests/image/jpeg_writer.h"
#include "tests/player/loaded_movie.h"

namespace {

bool Read(const std::string& tag, sMovieBitmap& bitmap, const std::string& tables = "")
{
    std::string data = LongTagData(tag);
    uint16_t id = 0;
    std::vector<uint8_t> jpegTables(tables.begin(), tables.end());
    return ReadBitmap(TagCode(tag), reinterpret_cast<const uint8_t*>(data.data()), data.size(), jpegTables, id,
                      bitmap);
}

std::string Rows(std::initializer_list<int> bytes)
{
    std::string rows;
    for (int byte : bytes)
        rows += static_cast<char>(byte);
    return rows;
}

// Each lossless pixel format, with rows that need padding where the format
// has it, decoded to straight 0xAARRGGBB pixels.
TEST(MovieBitmaps, LosslessFormatsDecodeToStraightColours)
{
    struct sCase {
        const char* Name;
        std::string Tag;
        uint32_t Width, Height;
        std::vector<uint32_t> Pixels;
    };
    const std::vector<sCase> cases = {
        {"32-bit opaque", Lossless32Tag(1, 2, 1, {0xFF102030, 0xFFFFFFFF}, false), 2, 1, {0xFF102030, 0xFFFFFFFF}},
        // Stored multiplied by alpha: 0x40 red at half alpha is stored as 0x20.
        {"32-bit alpha", Lossless32Tag(1, 3, 1, {0x80400000, 0xFF0000FF, 0x00000000}, true), 3, 1,
         {0x80400000, 0xFF0000FF, 0}},
        // Three index bytes and one of padding per row; index 2 lies beyond the table.
        {"colour-mapped", LosslessTag(1, 3, 3, 2, false, Rows({255, 0, 0, 0, 0, 255}), Rows({0, 1, 2, 0, 1, 1, 0, 0})),
         3, 2, {0xFFFF0000, 0xFF0000FF, 0, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
        {"colour-mapped alpha", LosslessTag(1, 3, 1, 1, true, Rows({0x20, 0x20, 0x20, 0x40}), Rows({0, 0, 0, 0})), 1,
         1, {0x40808080}},
        // 15-bit big-endian: red, green, blue at full, and 16 of 31 in each; two bytes of padding.
        {"15-bit", LosslessTag(1, 4, 1, 4, false, "", Rows({0x7C, 0, 0, 0, 0x03, 0xE0, 0, 0, 0, 0x1F, 0, 0, 0x42, 0x10, 0, 0})),
         1, 4, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848484}},
        {"no columns", LosslessTag(1, 5, 0, 2, false, "", ""), 0, 2, {}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        sMovieBitmap bitmap;
        EXPECT_TRUE(Read(test.Tag, bitmap));
        EXPECT_EQ(bitmap.Width, test.Width);
        EXPECT_EQ(bitmap.Height, test.Height);
        EXPECT_EQ(bitmap.Pixels, test.Pixels);
    }
}

void ExpectNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>(actual >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), tolerance)
            << std::hex << actual << " for " << expected;
}

// JPEG data as movies store it: whole, behind a stray end-start pair,
// split into the movie's tables and a DefineBits picture, and with an
// alpha plane.
TEST(MovieBitmaps, JpegDataDecodesInEveryStoredForm)
{
    std::string jpeg = JpegBytes(FlatJpeg(5, 3, {200, 40, 90}));
    sSplitJpeg split = SplitJpeg(jpeg);
    ASSERT_GT(split.Tables.size(), 4u);
    struct sCase {
        const char* Name;
        std::string Tag, Tables;
    };
    const std::vector<sCase> cases = {
        {"whole", DefineBitsJpeg2(1, jpeg), ""},
        {"stray markers first", DefineBitsJpeg2(1, "\xFF\xD9\xFF\xD8" + jpeg), ""},
        {"tables and picture in one", DefineBitsJpeg2(1, split.Tables + split.Picture), ""},
        {"with the movie's tables", DefineBits(1, split.Picture), split.Tables},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        sMovieBitmap bitmap;
        EXPECT_TRUE(Read(test.Tag, bitmap, test.Tables));
        ASSERT_EQ(bitmap.Pixels.size(), 15u);
        EXPECT_EQ(bitmap.Width, 5u);
        for (uint32_t pixel : bitmap.Pixels)
            ExpectNear(pixel, 0xFFC8285A, 4);
    }
}

// A JPEG with an alpha plane holds its colours multiplied by their alpha:
// the bitmap has them straight, as shown over the background they come
// out as the movie's author made them.
TEST(MovieBitmaps, JpegWithAlphaHoldsColoursMultipliedByAlpha)
{
    std::string jpeg = JpegBytes(FlatJpeg(4, 1, {100, 20, 45}));
    sMovieBitmap masked;
    EXPECT_TRUE(Read(DefineBitsJpeg3(1, jpeg, std::string("\xFF\x80\x40\x00", 4)), masked));
    ASSERT_EQ(masked.Pixels.size(), 4u);
    ExpectNear(masked.Pixels[0], 0xFF64142D, 4);
    ExpectNear(masked.Pixels[1], 0x80C7285A, 6);
    // 100 of 64 is more than the alpha allows: the channel is full.
    ExpectNear(masked.Pixels[2], 0x40FF50B4, 12);
    EXPECT_EQ(masked.Pixels[3], 0u);
}

// The JPEG with the size its frame header states changed.
std::string WithSize(std::string jpeg, uint16_t width, uint16_t height)
{
    size_t frame = jpeg.find("\xFF\xC0");
    EXPECT_NE(frame, std::string::npos);
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width);
    return jpeg;
}

// Damaged and unsupported tags: no crash, a clear false, and what could
// be decoded before the damage.
TEST(MovieBitmaps, DamagedTagsKeepWhatCameBeforeTheDamage)
{
    std::string jpeg = JpegBytes(FlatJpeg(8, 8, {10, 200, 30}));
    std::string lossless = Lossless32Tag(1, 2, 2, {0xFF010203, 0xFF010203, 0xFF040506, 0xFF040506}, false);
    // The zlib data cut after the first row.
    std::string firstRowOnly =
        Tag(20, LongTagData(lossless).substr(0, 7) + Deflated(Rows({0, 1, 2, 3, 0, 1, 2, 3})), true);
    sMovieBitmap cut;
    EXPECT_FALSE(Read(firstRowOnly, cut));
    EXPECT_EQ(cut.Pixels, (std::vector<uint32_t>{0xFF010203, 0xFF010203, 0, 0}));

    sMovieBitmap partAlpha;
    EXPECT_FALSE(Read(DefineBitsJpeg3(1, jpeg, std::string(10, '\0')), partAlpha));
    ASSERT_EQ(partAlpha.Pixels.size(), 64u);
    EXPECT_EQ(partAlpha.Pixels[9], 0u);
    EXPECT_EQ(partAlpha.Pixels[10] >> 24, 0xFFu);

    const struct {
        const char* Name;
        std::string Tag;
    } refused[] = {
        {"unknown pixel format", LosslessTag(1, 7, 1, 1, false, "", Rows({0, 0, 0, 0}))},
        {"15-bit with alpha", LosslessTag(1, 4, 1, 1, true, "", Rows({0, 0, 0, 0}))},
        {"too many pixels", LosslessTag(1, 5, 65535, 65535, false, "", Rows({0, 0, 0, 0}))},
        {"no tag data", Tag(21, "\x01", true)},
        {"another picture format", DefineBitsJpeg2(1, "\x89PNG\r\n\x1A\n")},
        {"JPEG without a picture", DefineBitsJpeg2(1, SplitJpeg(jpeg).Tables)},
        {"damaged JPEG header", DefineBitsJpeg2(1, jpeg.substr(0, 40) + std::string(40, '\x07'))},
        {"alpha offset beyond the tag", BitmapTag(35, 1, std::string("\xF0\xFF\xFF\xFF", 4) + jpeg)},
        {"too large JPEG", DefineBitsJpeg2(1, WithSize(jpeg, 65535, 65535))},
    };
    for (const auto& test : refused) {
        SCOPED_TRACE(test.Name);
        sMovieBitmap bitmap;
        EXPECT_FALSE(Read(test.Tag, bitmap));
        EXPECT_TRUE(bitmap.Pixels.empty());
    }
    // A picture cut inside its scan still decodes; the library fills in the rest.
    sTestJpeg picture = FlatJpeg(64, 64, {0, 0, 0});
    for (size_t i = 0; i < picture.Samples.size(); ++i)
        picture.Samples[i] = static_cast<unsigned char>(i * 7 % 251);
    std::string noisy = JpegBytes(picture);
    size_t scan = noisy.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    sMovieBitmap shortScan;
    EXPECT_TRUE(Read(DefineBitsJpeg2(1, noisy.substr(0, scan + (noisy.size() - scan) / 2)), shortScan));
    EXPECT_EQ(shortScan.Pixels.size(), 64u * 64u);
}

// The library decodes a bitmap where it is first wanted, and its budget
// counts the bitmaps held at the time: once one is let go, another fits.
TEST(MovieBitmaps, LibraryDecodesFirstDefinitionsWithinWhatHeldBitmapsLeave)
{
    sSplitJpeg split = SplitJpeg(JpegBytes(FlatJpeg(1, 1, {0, 0, 0})));
    cLoadedMovie movie(Lossless32Tag(1, 2, 2, std::vector<uint32_t>(4, 0xFF112233), false) +
                       Lossless32Tag(1, 1, 1, {0xFF445566}, false) +  // a second definition of 1
                       Lossless32Tag(2, 3, 1, std::vector<uint32_t>(3, 0xFF000000), false) +
                       Lossless32Tag(3, 2, 1, std::vector<uint32_t>(2, 0xFF778899), false) +
                       JpegTablesTag(split.Tables) + ShowFrame());
    cBitmapLibrary library(movie.Movie.Characters, 6);
    std::shared_ptr<const sMovieBitmap> first = library.Find(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Pixels[0], 0xFF112233u);
    EXPECT_EQ(library.Find(2, 0), nullptr);  // 4 + 3 pixels: beyond the budget
    std::shared_ptr<const sMovieBitmap> third = library.Find(3, 0);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Pixels[1], 0xFF778899u);
    EXPECT_EQ(library.Find(4, 0), nullptr);
    EXPECT_EQ(library.PixelsHeld(), 6u);
    first.reset();
    library.Trim(0);
    EXPECT_EQ(library.PixelsHeld(), 2u);
    ASSERT_NE(library.Find(2, 0), nullptr);  // 2 + 3 pixels now
    EXPECT_EQ(library.Find(1, 0)->Pixels.size(), 4u);  // decoded again, within 6 once 2 is let go
}

}  // namespace

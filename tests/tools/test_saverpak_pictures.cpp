#include <windows.h>

#include <gtest/gtest.h>

#include "image/image.h"
#include "tests/common/scratch_dir.h"
#include "tests/image/bmp_writer.h"
#include "tests/image/jpeg_writer.h"
#include "tests/pak/media_package.h"
#include "tests/tools/saverpak_runner.h"

namespace {

std::string Rows(const cImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.Pixels),
                       size_t{image.RowBytes} * static_cast<uint32_t>(image.Header.biHeight));
}

// A package with a JPEG picture (id 1), a run-length bitmap (id 2) and two
// movies, behind a small host.
std::string MediaPackage(const std::string& jpeg, const std::string& bmp)
{
    cTestTexts texts(300);
    return BuildPackageImage(
        SaverObjects("Night Sky", "Acme", 5, 1) + PictureObjects(1, 2, 21, texts) + PictureObjects(2, 1, 22, texts) +
            MovieObjects({1, "intro.swf", 31, kaInteractive, 0x20, "http://x/"}, texts) +
            MovieObjects({2, "stars.swf", 99}, texts) +
            std::vector<sTestObject>{{PakTypes::ImageData, 21, jpeg}, {PakTypes::ImageData, 22, bmp},
                                     {PakTypes::MovieData, 31, "FWS movie"}},
        "MZhost");
}

sTestBmp RleBitmap()
{
    sTestBmp bmp;
    bmp.BitCount = 8;
    bmp.Compression = BiRle8;
    bmp.Width = 6;
    bmp.Height = 2;
    bmp.ClrUsed = 4;
    bmp.Palette = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    bmp.Data = std::string("\x06\x01\x00\x00\x03\x02\x03\x03\x00\x01", 10);
    return bmp;
}

}  // namespace

TEST(SaverpakPictures, InfoListsMoviesAndPictures)
{
    cScratchDir dir;
    std::string saver = dir.File("night.scr");
    WriteWholeFile(saver, MediaPackage("JPEG bytes", BmpFile(RleBitmap())));
    sProcessResult result = RunSaverpak({"info", saver});
    EXPECT_EQ(result.ExitCode, 0u) << result.Err;
    const char* lines[] = {
        "movies: 2\n",
        "  movie 1: file \"intro.swf\" data FLPR 31 (9 bytes) key action 1 (interactive) key code 0x20 link "
        "\"http://x/\" next quit\n",
        "  movie 2: file \"stars.swf\" data FLPR 99 (missing) key action 0 (none) key code 0x00 link \"\" next quit\n",
        "pictures: 2\n",
        "  picture 1: type 2 (JPEG) data IMG 21 (10 bytes)\n",
        "  picture 2: type 1 (Windows bitmap) data IMG 22 (",
    };
    for (const char* line : lines)
        EXPECT_NE(result.Out.find(line), std::string::npos) << line << "\nin:\n" << result.Out;
}

TEST(SaverpakPictures, DecodesPicturesIntoBitmapFiles)
{
    cScratchDir dir;
    std::string jpeg = JpegBytes(FlatJpeg(5, 4, {200, 40, 10}));
    std::string bmp = BmpFile(RleBitmap());
    std::string saver = dir.File("night.scr");
    WriteWholeFile(saver, MediaPackage(jpeg, bmp));
    WriteWholeFile(dir.File("direct.jpg"), jpeg);
    WriteWholeFile(dir.File("direct.bmp"), bmp);

    const struct {
        const char* id;
        const char* direct;
        uint16_t bits;
    } cases[] = {{"1", "direct.jpg", 24}, {"2", "direct.bmp", 8}};
    for (const auto& c : cases) {
        std::string out = dir.File(std::string("picture") + c.id + ".bmp");
        sProcessResult result = RunSaverpak({"picture", saver, c.id, out});
        ASSERT_EQ(result.ExitCode, 0u) << result.Err;
        cImage written, direct;
        written.Load(0, ImageType::Unknown, out);
        direct.Load(0, ImageType::Unknown, dir.File(c.direct));
        EXPECT_EQ(written.Header.biBitCount, c.bits);
        EXPECT_EQ(written.Header.biWidth, direct.Header.biWidth);
        EXPECT_EQ(Rows(written), Rows(direct)) << c.id;
        EXPECT_EQ(written.Palette[3].rgbRed, direct.Palette[3].rgbRed);
    }

    sProcessResult missing = RunSaverpak({"picture", saver, "7", dir.File("x.bmp")});
    EXPECT_EQ(missing.ExitCode, 1u);
    EXPECT_NE(missing.Err.find("Pak not found."), std::string::npos) << missing.Err;
}

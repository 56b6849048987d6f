#include <windows.h>

#include <gtest/gtest.h>

#include "image/image.h"
#include "support/error_text.h"
#include "tests/common/failure_of.h"
#include "tests/common/scratch_dir.h"
#include "tests/image/bmp_writer.h"
#include "tests/image/jpeg_writer.h"

namespace {

std::string Rows(const cImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.Pixels),
                       size_t{image.RowBytes} * static_cast<uint32_t>(image.Header.biHeight));
}

sTestJpeg Gradient()
{
    sTestJpeg picture;
    picture.Width = 16;
    picture.Height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            picture.Samples.insert(picture.Samples.end(), {static_cast<unsigned char>(x * 16),
                                                           static_cast<unsigned char>(y * 32), 90});
    return picture;
}

}  // namespace

TEST(Image, DecodesPicturesInsideLargerFiles)
{
    cScratchDir dir;
    std::string jpeg = JpegBytes(Gradient());
    WriteWholeFile(dir.File("alone.jpg"), jpeg);
    WriteWholeFile(dir.File("inside.scr"), std::string(1000, 'x') + jpeg + "tail");

    cImage alone, inside;
    alone.Load(0, ImageType::Unknown, dir.File("alone.jpg"));
    inside.Load(1000, ImageType::Jpeg, dir.File("inside.scr"));
    EXPECT_EQ(inside.Header.biWidth, 16);
    EXPECT_EQ(Rows(inside), Rows(alone));

    sTestBmp bmp;
    bmp.Width = 2;
    bmp.Height = 1;
    bmp.Data = std::string("\x01\x02\x03\x04\x05\x06\x00\x00", 8);
    WriteWholeFile(dir.File("bitmap.scr"), "MZ" + BmpFile(bmp));
    cImage bitmap;
    bitmap.Load(2, ImageType::WindowsBitmap, dir.File("bitmap.scr"));
    EXPECT_EQ(Rows(bitmap), bmp.Data);
}

TEST(Image, ReportsWhatItCannotLoad)
{
    cScratchDir dir;
    std::string missingScr = dir.File("missing.scr");
    std::string missingJpg = dir.File("missing.jpg");
    std::string broken = dir.File("broken.jpg");
    WriteWholeFile(broken, "this is no picture");
    std::string brokenBmp = dir.File("broken.bmp");
    WriteWholeFile(brokenBmp, "BM but nothing else");
    const struct {
        uint32_t offset;
        ImageType type;
        std::string name;
        std::string failure;
    } cases[] = {
        {0, ImageType::Unknown, missingScr, "Unknown image type."},
        {0, static_cast<ImageType>(5), missingJpg, "Unsupported image type."},
        {0, ImageType::Jpeg, missingJpg, ErrorText(ERROR_FILE_NOT_FOUND) + " " + missingJpg},
        {0, ImageType::Unknown, broken, "The file format is invalid or unrecognized. " + broken},
        {0, ImageType::WindowsBitmap, brokenBmp, ErrorText(ERROR_HANDLE_EOF)},
        {0, ImageType::WindowsBitmap, missingScr, ErrorText(ERROR_FILE_NOT_FOUND) + " " + missingScr},
    };
    for (const auto& c : cases) {
        cImage image;
        EXPECT_EQ(FailureOf([&] { image.Load(c.offset, c.type, c.name); }), c.failure) << c.name;
        EXPECT_EQ(image.Pixels, nullptr) << c.name;
    }
}

TEST(Image, DrawsExactlyItsOwnRectangle)
{
    cImage image;
    image.Header.biSize = 40;
    image.Header.biWidth = 100;
    image.Header.biHeight = 50;
    image.Header.biPlanes = 1;
    image.Header.biBitCount = 24;
    ASSERT_TRUE(image.AllocatePixels());
    for (size_t i = 0; i < size_t{image.RowBytes} * 50; i += 3) {
        image.Pixels[i] = 0;        // blue
        image.Pixels[i + 1] = 0;    // green
        image.Pixels[i + 2] = 255;  // red
    }

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all = {0, 0, 200, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HGDIOBJ paletteBefore = GetCurrentObject(dc, OBJ_PAL);
    EXPECT_TRUE(image.Draw(dc, 0, 0, palette, SRCCOPY));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PAL), paletteBefore);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 99, 49), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 100, 49), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 99, 50), RGB(255, 255, 255));

    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

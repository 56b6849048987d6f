// Writes the small generated seeds of the picture fuzz targets into three
// folders given on the command line: run-length streams (with the 3-byte
// prefix of rle_fuzz: mode, width - 1, height - 1), bitmap files and JPEG
// files.
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/image/bmp_writer.h"
#include "tests/image/jpeg_writer.h"

namespace {

void Write(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
}

std::string Bytes(std::initializer_list<unsigned char> values)
{
    return std::string(values.begin(), values.end());
}

// 8 x 4 pixels: an encoded run, a padded absolute run, end of line, a
// delta, another run, end of bitmap.
std::string Rle8Sample()
{
    return Bytes({4, 0x11, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 5, 0, 1});
}

// 10 x 3 pixels, the same steps with half-byte pixels: an odd run, an odd
// absolute run padded to a 16-bit boundary.
std::string Rle4Sample()
{
    return Bytes({5, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 0, 2, 1, 1, 3, 0xAB, 0, 1});
}

void WriteRleSeeds(const std::string& folder)
{
    Write(folder, "rle8_steps", Bytes({0, 7, 3}) + Rle8Sample());
    Write(folder, "rle8_absolute_row", Bytes({0, 5, 0, 0, 6, 1, 2, 3, 4, 5, 6, 0, 1}));
    Write(folder, "rle4_steps", Bytes({1, 9, 2}) + Rle4Sample());
    Write(folder, "rle4_full_row", Bytes({1, 15, 1, 16, 0x9A, 0, 0, 0, 16, 1, 35, 69, 103, 137, 171, 205, 239, 0, 1}));
}

sTestBmp Bmp(int32_t width, int32_t height, uint16_t bitCount, size_t colors, const std::string& data)
{
    sTestBmp bmp;
    bmp.Width = width;
    bmp.Height = height;
    bmp.BitCount = bitCount;
    bmp.Palette = GreyPalette(colors);
    bmp.ClrUsed = static_cast<uint32_t>(colors);
    bmp.Data = data;
    return bmp;
}

void WriteBmpSeeds(const std::string& folder)
{
    Write(folder, "bits1.bmp", BmpFile(Bmp(9, 2, 1, 2, Bytes({0xA5, 0x80, 0, 0, 0x5A, 0, 0, 0}))));
    Write(folder, "bits4.bmp", BmpFile(Bmp(5, 2, 4, 16, Bytes({0x01, 0x23, 0x40, 0, 0xFE, 0xDC, 0xB0, 0}))));
    Write(folder, "bits8.bmp", BmpFile(Bmp(3, 2, 8, 4, Bytes({0, 1, 2, 0, 3, 2, 1, 0}))));
    Write(folder, "bits24.bmp", BmpFile(Bmp(2, 2, 24, 0, Bytes({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}))));
    sTestBmp rle8 = Bmp(8, 4, 8, 16, Rle8Sample());
    rle8.Compression = BiRle8;
    Write(folder, "rle8.bmp", BmpFile(rle8));
    sTestBmp rle4 = Bmp(10, 3, 4, 16, Rle4Sample());
    rle4.Compression = BiRle4;
    Write(folder, "rle4.bmp", BmpFile(rle4));
}

// A diagonal ramp, different in each component, so that the blocks carry
// more than their DC values.
sTestJpeg RampJpeg(int components)
{
    sTestJpeg picture;
    picture.Width = 16;
    picture.Height = 16;
    picture.Components = components;
    picture.Quality = 75;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            for (int c = 0; c < components; ++c)
                picture.Samples.push_back(static_cast<unsigned char>(x * 16 + y * 8 + c * 60));
    return picture;
}

void WriteJpegSeeds(const std::string& folder)
{
    Write(folder, "grey.jpg", JpegBytes(RampJpeg(1)));
    Write(folder, "rgb.jpg", JpegBytes(RampJpeg(3)));
    Write(folder, "cmyk_adobe.jpg", JpegBytes(RampJpeg(4)));
    sTestJpeg plainCmyk = RampJpeg(4);
    plainCmyk.AdobeMarker = false;
    Write(folder, "cmyk_plain.jpg", JpegBytes(plainCmyk));
    sTestJpeg progressive = RampJpeg(3);
    progressive.Progressive = true;
    Write(folder, "progressive.jpg", JpegBytes(progressive));
    Write(folder, "flat_odd_size.jpg", JpegBytes(FlatJpeg(9, 7, {200, 40, 90})));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: image_seeds RLE_FOLDER BMP_FOLDER JPEG_FOLDER\n");
        return 2;
    }
    WriteRleSeeds(argv[1]);
    WriteBmpSeeds(argv[2]);
    WriteJpegSeeds(argv[3]);
    return 0;
}

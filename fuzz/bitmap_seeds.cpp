// Writes small generated seeds for bitmap_fuzz into the folder given on the
// command line: a byte choosing the tag (0 DefineBits, 1 and 2
// DefineBitsJPEG2 and 3, 3 and 4 DefineBitsLossless and 2), two bytes of
// JPEG tables length, the tables, then the tag's data.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "movie_writer/bitmap_writer.h"
#include "tests/image/jpeg_writer.h"

namespace {

void Write(const std::string& folder, const std::string& name, char choice, const std::string& tag,
           const std::string& tables = "")
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << choice << static_cast<char>(tables.size() & 0xFF) << static_cast<char>(tables.size() >> 8) << tables
        << LongTagData(tag);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: bitmap_seeds FOLDER\n");
        return 2;
    }
    std::string folder = argv[1];
    sTestJpeg picture = FlatJpeg(12, 9, {0, 0, 0});
    for (size_t i = 0; i < picture.Samples.size(); ++i)
        picture.Samples[i] = static_cast<unsigned char>(i * 13 % 256);
    std::string jpeg = JpegBytes(picture);
    picture.Progressive = true;
    std::string progressive = JpegBytes(picture);
    sSplitJpeg split = SplitJpeg(jpeg);
    Write(folder, "bits", 0, DefineBits(1, split.Picture), split.Tables);
    Write(folder, "jpeg2", 1, DefineBitsJpeg2(1, "\xFF\xD9\xFF\xD8" + jpeg));
    Write(folder, "jpeg2_progressive", 1, DefineBitsJpeg2(1, progressive));
    Write(folder, "jpeg3", 2, DefineBitsJpeg3(1, jpeg, std::string(108, '\x90')));
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 15; ++i)
        pixels.push_back(i * 0x11223344u);
    Write(folder, "lossless32", 3, Lossless32Tag(1, 5, 3, pixels, false));
    Write(folder, "lossless32_alpha", 4, Lossless32Tag(1, 5, 3, pixels, true));
    Write(folder, "mapped", 3, LosslessTag(1, 3, 3, 2, false, std::string("\xFF\0\0\0\0\xFF", 6), std::string("\0\1\2\0\1\1\0\0", 8)));
    Write(folder, "mapped_alpha", 4, LosslessTag(1, 3, 2, 1, true, std::string("\x20\x20\x20\x40", 4), std::string(4, '\0')));
    Write(folder, "rgb15", 3, LosslessTag(1, 4, 1, 2, false, "", std::string("\x7C\0\0\0\x42\x10\0\0", 8)));
    return 0;
}

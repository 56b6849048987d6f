// Reads the input as a bitmap tag: the first byte chooses which of the five
// bitmap tags, the next two give the length of the JPEG tables that
// follow (used by DefineBits), and the rest is the tag's data. What it
// decodes is drawn as the fill of a square, turned and scaled, smoothed
// and repeated by turns.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_drawing.h"
#include "player/swf/movie_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint16_t Codes[] = {SwfTag::DefineBits, SwfTag::DefineBitsJpeg2, SwfTag::DefineBitsJpeg3,
                                     SwfTag::DefineBitsLossless, SwfTag::DefineBitsLossless2};
    if (size < 3)
        return 0;
    uint16_t code = Codes[data[0] % 5];
    size_t tablesLength = std::min<size_t>(data[1] | data[2] << 8, size - 3);
    std::vector<uint8_t> tables(data + 3, data + 3 + tablesLength);
    size_t start = 3 + tablesLength;
    uint16_t id = 0;
    sMovieBitmap bitmap;
    ReadBitmap(code, data + start, size - start, tables, id, bitmap);
    if (bitmap.Pixels.size() != uint64_t{bitmap.Width} * bitmap.Height)
        __builtin_trap();
    sDrawnShape drawn;
    sFillStyle fill;
    fill.Kind = eFillKind::Bitmap;
    drawn.Shape.Fills.push_back(fill);
    drawn.Shape.Edges = {{{0, 0}, {1000, 0}, {1000, 0}, false, 0, 1, 0},
                         {{1000, 0}, {1000, 1000}, {1000, 1000}, false, 0, 1, 0},
                         {{1000, 1000}, {0, 1000}, {0, 1000}, false, 0, 1, 0},
                         {{0, 1000}, {0, 0}, {0, 0}, false, 0, 1, 0}};
    drawn.Shape.EdgeBounds = {0, 1000, 0, 1000};
    sFillPicture picture;
    picture.Bitmap = &bitmap;
    picture.Matrix = {7, 3, -3, 7, 100, 50};
    picture.Repeats = data[0] & 8;
    picture.Smoothed = data[0] & 16;
    drawn.Pictures.Fills.push_back(picture);
    DrawFuzzedShape(drawn);
    return 0;
}

// Movies whose shapes or placements cannot be drawn sensibly still draw:
// swfrender ends normally, and a marker square placed above them shows,
// so the drawing went on past them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "movie_writer/bitmap_writer.h"
#include "tests/common/scratch_dir.h"
#include "tests/player_render/reference_pictures.h"
#include "tests/player_render/swfrender_process.h"
#include "tests/player_render/test_movies.h"

namespace {

// The marker: pixels 130..149 × 90..109, in green, above everything else.
constexpr uint32_t MarkerColor = 0x00A000;
constexpr int MarkerLeft = 130, MarkerTop = 90, MarkerSide = 20;

std::string WithMarker(const std::string& tags)
{
    return StageMovie(tags + RectangleShape(999, 0, 0, MarkerSide * 20, MarkerSide * 20, 0xFF000000 | MarkerColor) +
                      Place(1000, 999, At(MarkerLeft * 20, MarkerTop * 20)) + ShowFrame());
}

std::string Square(uint16_t id)
{
    return RectangleShape(id, -200, -200, 400, 400, 0xFFD02020);
}

std::string EmptyShape()
{
    return WithMarker(cShapeBuilder().Tag(1, 0, 0, 0, 0) + Place(1, 1, At(800, 800)));
}

std::string ZeroScale()
{
    return WithMarker(Square(1) + Place(1, 1, Scaled(0, 0, 800, 800)));
}

// Both rows of the matrix alike: the plane folds onto a line.
std::string FlatMatrix()
{
    sTestMatrix flat = At(800, 800);
    flat.Skew0 = flat.Skew1 = 1;
    return WithMarker(Square(1) + Place(1, 1, flat));
}

// Three sprites each scaling by 16000: the square grows to about 10^15
// pixels, far beyond what any coordinate can hold.
std::string HugeScale()
{
    return WithMarker(Square(1) + Sprite(2, Place(1, 1, Scaled(16000, 16000, 0, 0))) +
                      Sprite(3, Place(1, 2, Scaled(16000, 16000, 0, 0))) + Place(1, 3, Scaled(16000, 16000, 800, 800)));
}

// Contours and a wide line a billion twips away, and a square moved half a
// billion twips off the stage, beside a square on the stage.
std::string FarAwayEdges()
{
    cShapeBuilder distant;
    uint32_t fill = distant.SolidFill(0xFFD02020);
    distant.Rectangle(400, 400, 800, 800, fill);
    distant.Style(0, fill, distant.Line(65535, 0xFF000000)).MoveTo(1000000000, 1000000000);
    distant.LineTo(1000060000, 1000000000).LineTo(1000060000, 1000060000).LineTo(1000000000, 1000000000);
    distant.Style(0, fill, 0).MoveTo(-1000000000, 5);
    distant.LineTo(-999940000, 5).LineTo(-999940000, 60000).LineTo(-1000000000, 5);
    return WithMarker(distant.Tag(1, -1000000000, 1000060000, 5, 1000060000) + Square(2) + Place(1, 1, At(0, 0)) +
                      Place(2, 2, At(500000000, -500000000)));
}

// A fill whose edges do not close: three sides of a square.
std::string UnclosedOutline()
{
    cShapeBuilder open;
    open.Style(0, open.SolidFill(0xFFD02020), open.Line(40, 0xFF000000)).MoveTo(400, 400);
    open.LineTo(1600, 400).LineTo(1600, 1600).LineTo(400, 1600);
    return WithMarker(open.Tag(1, 400, 1600, 400, 1600) + Place(1, 1, At(0, 0)));
}

// A mask without area hides what it clips.
std::string EmptyMask()
{
    sTestPlacement mask;
    mask.Depth = 1;
    mask.CharacterId = 1;
    mask.Matrix = At(0, 0);
    mask.ClipDepth = 2;
    return WithMarker(cShapeBuilder().Tag(1, 0, 0, 0, 0) + Square(2) + FullPlaceObject(mask) +
                      Place(2, 2, At(800, 800)));
}

// Bitmap fills whose matrix flattens the bitmap to nothing, or blows one
// of its pixels up to five times the stage.
std::string BitmapMatrices(double scale)
{
    cShapeBuilder square(3);
    square.Rectangle(400, 400, 1600, 1600, square.Fill(BitmapFill(1, scale, 400, 400, 0x43)));
    return WithMarker(Lossless32Tag(1, 2, 1, {0xFFD02020, 0xFF2020D0}, false) + square.Tag(2, 400, 1600, 400, 1600) +
                      Place(1, 2, At(0, 0)));
}

std::string FlatBitmapMatrix()
{
    return BitmapMatrices(0);
}

std::string HugeBitmapScale()
{
    return BitmapMatrices(800);
}

struct sDegenerateCase {
    const char* Name;
    std::function<std::string()> Movie;
    bool BackgroundOnly;  // nothing but the marker shows
};

const sDegenerateCase DegenerateCases[] = {
    {"empty_shape", EmptyShape, true},
    {"zero_scale", ZeroScale, true},
    {"flat_matrix", FlatMatrix, true},
    {"huge_scale", HugeScale, false},
    {"far_away_edges", FarAwayEdges, false},
    {"unclosed_outline", UnclosedOutline, false},
    {"empty_mask", EmptyMask, true},
    {"flat_bitmap_matrix", FlatBitmapMatrix, true},
    {"huge_bitmap_scale", HugeBitmapScale, false},
};

// GoogleTest shows a case by its name.
void PrintTo(const sDegenerateCase& test, std::ostream* out)
{
    *out << test.Name;
}

class DegenerateMovie : public ::testing::TestWithParam<sDegenerateCase> {};

bool InMarker(int x, int y)
{
    return x >= MarkerLeft && x < MarkerLeft + MarkerSide && y >= MarkerTop && y < MarkerTop + MarkerSide;
}

TEST_P(DegenerateMovie, DrawsWithoutFailing)
{
    const sDegenerateCase& test = GetParam();
    cScratchDir scratch;
    WriteWholeFile(scratch.File("movie.swf"), test.Movie());
    sProcessResult result =
        RunSwfrender({scratch.File("movie.swf"), "--frame", "1", "-o", scratch.File("picture.bmp")});
    ASSERT_FALSE(result.TimedOut);
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    sPicture picture;
    std::string why;
    ASSERT_TRUE(ReadPicture(ReadWholeFile(scratch.File("picture.bmp")), picture, why)) << why;
    ASSERT_EQ(picture.Width, 160);
    ASSERT_EQ(picture.Height, 120);
    EXPECT_EQ(picture.At(MarkerLeft + MarkerSide / 2, MarkerTop + MarkerSide / 2), MarkerColor);
    if (!test.BackgroundOnly)
        return;
    size_t drawn = 0;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            drawn += !InMarker(x, y) && picture.At(x, y) != Backdrop;
    }
    EXPECT_EQ(drawn, 0u) << "pixels drawn beside the marker";
}

INSTANTIATE_TEST_SUITE_P(Movies, DegenerateMovie, ::testing::ValuesIn(DegenerateCases),
                         [](const ::testing::TestParamInfo<sDegenerateCase>& info) { return info.param.Name; });

}  // namespace

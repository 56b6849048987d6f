#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer/shape_writer.h"
#include "player/render/fill_pictures.h"
#include "player/render/gradient_bitmap.h"
#include "player/swf/shape.h"

namespace {

int Channel(uint32_t color, int shift)
{
    return static_cast<int>(color >> shift & 0xFF);
}

TEST(Gradients, RampsBlendBetweenStopsAndHoldBeyondThem)
{
    struct sCase {
        const char* Name;
        std::vector<sGradientStop> Stops;
        std::vector<std::pair<int, uint32_t>> Expected;  // ratio and colour
    };
    const std::vector<sCase> cases = {
        {"no stops", {}, {{0, 0}, {255, 0}}},
        {"one stop", {{128, 0x80102030}}, {{0, 0x80102030}, {255, 0x80102030}}},
        {"black to white", {{0, 0xFF000000}, {255, 0xFFFFFFFF}}, {{0, 0xFF000000}, {51, 0xFF333333}, {255, 0xFFFFFFFF}}},
        // Blue up to 51, blending to transparent red at 102, red after.
        {"inner stops", {{51, 0xFF0000FF}, {102, 0x00FF0000}}, {{0, 0xFF0000FF}, {51, 0xFF0000FF}, {68, 0xAA5500AA}, {102, 0x00FF0000}, {255, 0x00FF0000}}},
        // A ratio going backwards counts as its predecessor's: a hard step at 100.
        {"backwards", {{100, 0xFF000000}, {50, 0xFFFFFFFF}}, {{99, 0xFF000000}, {100, 0xFFFFFFFF}, {200, 0xFFFFFFFF}}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::array<uint32_t, 256> ramp = GradientRamp(test.Stops);
        for (const auto& [ratio, color] : test.Expected)
            EXPECT_EQ(ramp[ratio], color) << "ratio " << ratio;
    }
}

sFillStyle BlackToWhite(bool radial, eGradientSpread spread = eGradientSpread::Pad, double focus = 0)
{
    sFillStyle fill;
    fill.Kind = eFillKind::Gradient;
    fill.Radial = radial;
    fill.Stops = {{0, 0xFF000000}, {255, 0xFFFFFFFF}};
    fill.Spread = spread;
    fill.Focus = focus;
    return fill;
}

// The grey (0 to 255) of a gradient bitmap's pixel at x, y of the gradient
// square (-16384 to 16384 twips each way), through its layout.
int GreyAt(const sFillStyle& fill, const sMovieBitmap& bitmap, double x, double y)
{
    sAffine layout = GradientLayout(fill);
    int column = static_cast<int>((x - layout.Tx) / layout.A);
    int row = fill.Radial ? static_cast<int>((y - layout.Ty) / layout.D) : 0;
    EXPECT_TRUE(column >= 0 && column < static_cast<int>(bitmap.Width) && row >= 0 &&
                row < static_cast<int>(bitmap.Height));
    return Channel(bitmap.Pixels.at(static_cast<size_t>(row) * bitmap.Width + column), 0);
}

// Linear gradients across the square, and beyond its ends by each spread:
// a quarter of the length past the right end is white when padded, a
// quarter grey when repeated, three quarters when reflected.
TEST(Gradients, LinearBitmapsSpreadBeyondTheEnds)
{
    const struct {
        eGradientSpread Spread;
        int PastTheEnd, BeforeTheStart;
    } cases[] = {{eGradientSpread::Pad, 255, 0}, {eGradientSpread::Repeat, 64, 191}, {eGradientSpread::Reflect, 191, 64}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Spread));
        sFillStyle fill = BlackToWhite(false, test.Spread);
        sMovieBitmap bitmap = GradientBitmap(fill);
        ASSERT_EQ(bitmap.Width, LinearGradientWidth);
        ASSERT_EQ(bitmap.Height, 1u);
        EXPECT_NEAR(GreyAt(fill, bitmap, -16300, 0), 0, 3);
        EXPECT_NEAR(GreyAt(fill, bitmap, 0, 0), 128, 3);
        EXPECT_NEAR(GreyAt(fill, bitmap, 16300, 0), 255, 3);
        EXPECT_NEAR(GreyAt(fill, bitmap, 16384 + 8192, 0), test.PastTheEnd, 3);
        EXPECT_NEAR(GreyAt(fill, bitmap, -16384 - 8192, 0), test.BeforeTheStart, 3);
    }
}

// Radial gradients grow from the centre (or the focal point) to the
// circle; padding holds the last colour out to the bitmap's corners.
TEST(Gradients, RadialBitmapsGrowFromTheFocalPoint)
{
    sFillStyle plain = BlackToWhite(true);
    sMovieBitmap bitmap = GradientBitmap(plain);
    ASSERT_EQ(bitmap.Width, RadialGradientSide);
    ASSERT_EQ(bitmap.Height, RadialGradientSide);
    EXPECT_NEAR(GreyAt(plain, bitmap, 0, 0), 0, 4);
    EXPECT_NEAR(GreyAt(plain, bitmap, 8192, 0), 128, 4);
    EXPECT_NEAR(GreyAt(plain, bitmap, 0, -8192), 128, 4);
    EXPECT_NEAR(GreyAt(plain, bitmap, 16384, 16384), 255, 4);
    EXPECT_NEAR(GreyAt(plain, bitmap, -32000, -32000), 255, 4);

    sFillStyle focal = BlackToWhite(true, eGradientSpread::Pad, 0.5);
    sMovieBitmap shifted = GradientBitmap(focal);
    // One pixel of the bitmap spans 1/64 of the radius: within 1/32 of the
    // way from the focal point to the circle on its near side.
    EXPECT_NEAR(GreyAt(focal, shifted, 8192, 0), 0, 6);       // the focal point
    EXPECT_NEAR(GreyAt(focal, shifted, 12288, 0), 128, 6);    // halfway to the circle on its near side
    EXPECT_NEAR(GreyAt(focal, shifted, -4096, 0), 128, 6);    // halfway on its far side
    EXPECT_NEAR(GreyAt(focal, shifted, 8192, 7094), 128, 6);    // halfway straight down from it
    EXPECT_NEAR(GreyAt(focal, shifted, 16000, 0), 243, 6);
}

// Gradients shared by the movie's shapes are made once, within their
// budget; those a shape owns are made for it, within theirs. Beyond a
// budget the fill has no picture and keeps its stand-in colour.
TEST(Gradients, GradientBitmapsAreMadeWithinTheirBudgets)
{
    cCharacterDictionary characters;
    cBitmapLibrary bitmaps(characters);
    const uint64_t radialAndLinear = RadialGradientSide * RadialGradientSide + LinearGradientWidth;
    cFillPictures pictures(bitmaps, radialAndLinear, radialAndLinear);
    sShape shape;
    shape.Fills = {BlackToWhite(true), BlackToWhite(false), BlackToWhite(true)};
    sShapePictures first = pictures.Make(shape, 0, true);
    ASSERT_EQ(first.Fills.size(), 3u);
    ASSERT_NE(first.Fills[0].Bitmap, nullptr);
    EXPECT_EQ(first.Fills[2].Bitmap, first.Fills[0].Bitmap);
    EXPECT_FALSE(first.Fills[0].Repeats);
    sShape other;
    other.Fills = {BlackToWhite(true, eGradientSpread::Repeat), BlackToWhite(false)};
    sShapePictures second = pictures.Make(other, 0, true);
    EXPECT_EQ(second.Fills[0].Bitmap, nullptr);
    EXPECT_EQ(second.Fills[1].Bitmap, first.Fills[1].Bitmap);
    sShapePictures own = pictures.Make(other, 0, false);
    ASSERT_NE(own.Fills[0].Bitmap, nullptr);
    EXPECT_TRUE(own.Fills[0].Repeats);
    EXPECT_EQ(GradientPixels(own), radialAndLinear);
    sShapePictures third = pictures.Make(shape, 0, false);  // a second radial one goes beyond
    EXPECT_NE(third.Fills[0].Bitmap, nullptr);
    EXPECT_NE(third.Fills[1].Bitmap, nullptr);
    EXPECT_EQ(third.Fills[2].Bitmap, nullptr);
}

}  // namespace

// The pixels of script bitmaps: their budget, sharing with what shows them,
// and what painting does to them at their edges.
#include <gtest/gtest.h>

#include <memory>

#include "player/bitmaps/bitmap_painting.h"
#include "player/bitmaps/script_bitmap.h"

namespace {

// The default budget is made anew on each call, so bitmaps share one only when a test passes it
// in.
std::shared_ptr<cScriptBitmap> Make(int width, int height, uint32_t fill = 0xFF000000, bool transparent = true,
                                    std::shared_ptr<cPixelBudget> budget = std::make_shared<cPixelBudget>())
{
    return cScriptBitmap::Make(width, height, transparent, fill, budget);
}

uint32_t At(const cScriptBitmap& bitmap, int x, int y)
{
    // Pixels lie row by row. Nothing checks x and y, so they must be inside the bitmap, and a
    // disposed one has none to read.
    return bitmap.Read().Pixels[static_cast<size_t>(y) * bitmap.Width() + x];
}

TEST(ScriptBitmaps, AreMadeWithinTheirSidesAndTheMoviesBudget)
{
    // Each 20 × 20 bitmap takes 400 pixels: two hold 800, and a third or a clone would need 1200.
    auto budget = std::make_shared<cPixelBudget>(1000);
    EXPECT_EQ(Make(0, 10, 0, true, budget), nullptr);
    EXPECT_EQ(Make(MaxScriptBitmapSide + 1, 1, 0, true, budget), nullptr);
    auto first = Make(20, 20, 0, true, budget), second = Make(20, 20, 0, true, budget);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Make(20, 20, 0, true, budget), nullptr) << "the budget is spent";
    EXPECT_EQ(second->Clone(), nullptr);
    // The pointer stays alive, so it is Dispose and not the destructor that frees the 400 pixels.
    first->Dispose();
    EXPECT_EQ(first->Width(), 0);
    EXPECT_NE(Make(20, 20, 0, true, budget), nullptr) << "a disposed bitmap gives its pixels back";
    second.reset();
    // The bitmap made in the check above died with its statement, and the disposed one, still
    // pointed to, must count for nothing.
    EXPECT_EQ(budget->Held(), 0u);
}

TEST(ScriptBitmaps, KeepColoursAsTheirAlphaAllows)
{
    auto transparent = Make(1, 1), opaque = Make(1, 1, 0, false);
    const struct {
        // Colours with alpha lose precision as if stored multiplied by it: 0x12 at alpha 0x12
        // becomes 18 * 18 / 255 = 1, and back 255 / 18 = 14, or 0x0E. At alpha 0 no colour
        // survives. An opaque bitmap keeps the colour and sets alpha to 0xFF.
        uint32_t Set, Transparent, Opaque;
    } cases[] = {
        {0xFF123456, 0xFF123456, 0xFF123456},
        {0x12121212, 0x120E0E0E, 0xFF121212},
        {0x00FFFFFF, 0x00000000, 0xFFFFFFFF},
        {0x80FFFFFF, 0x80FFFFFF, 0xFFFFFFFF},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(transparent->Kept(test.Set), test.Transparent) << std::hex << test.Set;
        EXPECT_EQ(opaque->Kept(test.Set), test.Opaque) << std::hex << test.Set;
    }
}

TEST(ScriptBitmaps, WhatIsShownKeepsItsPixelsWhileTheScriptPaints)
{
    auto bitmap = Make(4, 4, 0xFF0000FF);
    // Holds on to the picture from before the painting, which must go to other pixels than these.
    std::shared_ptr<const sMovieBitmap> shown = bitmap->Shown();
    FillRect(*bitmap, {0, 0, 4, 4}, 0xFFFF0000);
    EXPECT_EQ(shown->Pixels[0], 0xFF0000FFu);
    EXPECT_EQ(At(*bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_NE(bitmap->Shown(), shown);
}

TEST(BitmapPainting, AreasAreCutToBothBitmaps)
{
    auto source = Make(4, 4, 0xFF00FF00), target = Make(4, 4, 0xFF000000);
    // From -2, -2 (4 × 4) to 3, 3: only the source's pixel 0, 0 and 1, 1
    // land, at 3, 3 and beyond it.
    CopyPixels(*target, *source, {-2, -2, 4, 4}, 1, 1, false);
    // Cutting two columns and rows off the source moves the target corner along by as much, from
    // 1, 1 to 3, 3.
    EXPECT_EQ(At(*target, 3, 3), 0xFF00FF00u);
    EXPECT_EQ(At(*target, 2, 3), 0xFF000000u);
    EXPECT_EQ(At(*target, 3, 2), 0xFF000000u);
    // Rows -5 to 0 and columns 2 to 101: only pixels 2 and 3 of the top row are inside.
    FillRect(*target, {2, -5, 100, 6}, 0xFFFFFFFF);
    EXPECT_EQ(At(*target, 3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(*target, 1, 0), 0xFF000000u);
    EXPECT_EQ(At(*target, 3, 1), 0xFF000000u);
    EXPECT_EQ(At(*target, 3, 3), 0xFF00FF00u);
    // Scrolling keeps what nothing moves onto.
    Scroll(*target, -2, 0);
    // Columns 2 and 3 moved onto 0 and 1, taking the green pixel along.
    EXPECT_EQ(At(*target, 1, 3), 0xFF00FF00u);
    EXPECT_EQ(At(*target, 3, 3), 0xFF00FF00u);
}

TEST(BitmapPainting, ThresholdsCountAndPaintThePixelsThatPass)
{
    auto bitmap = Make(4, 1);
    // The mask leaves only red to compare with 0x80. One level lies below, one on it and two
    // above, so tests with and without equality give different counts.
    const uint32_t levels[] = {0xFF100000, 0xFF800000, 0xFF810000, 0xFFFF0000};
    for (int x = 0; x < 4; ++x)
        FillRect(*bitmap, {x, 0, 1, 1}, levels[x]);
    const struct {
        eThresholdTest Test;
        size_t Passed;
    } cases[] = {{eThresholdTest::Less, 1},    {eThresholdTest::LessOrEqual, 2}, {eThresholdTest::Greater, 2},
                 {eThresholdTest::GreaterOrEqual, 3}, {eThresholdTest::Equal, 1}, {eThresholdTest::NotEqual, 3}};
    for (const auto& test : cases) {
        // A new black target for each case, so that white pixels of the case before are not
        // counted.
        auto target = Make(4, 1, 0xFF000000);
        size_t passed = Threshold(*target, *bitmap, {0, 0, 4, 1}, 0, 0, test.Test, 0x800000, 0xFFFFFFFF, 0xFF0000,
                                  false);
        EXPECT_EQ(passed, test.Passed);
        size_t painted = 0;
        for (uint32_t pixel : target->Read().Pixels)
            painted += pixel == 0xFFFFFFFF;
        EXPECT_EQ(painted, test.Passed);
    }
}

TEST(BitmapPainting, GradientNoiseLeavesOutOctavesBeyondItsSamples)
{
    auto large = Make(2880, 2880);
    sPerlinNoise noise;
    noise.BaseX = noise.BaseY = 100;
    // At one sample for each pixel and octave, 16 octaves would take 132,710,400 samples; the call
    // returns how many it took.
    noise.Octaves = 16;
    noise.Grey = true;
    uint64_t samples = PerlinNoise(*large, noise);
    EXPECT_GT(samples, 0u);
    EXPECT_LE(samples, MaxNoiseSamples);
    // The same seed paints the same noise; another seed another.
    auto a = Make(32, 32), b = Make(32, 32), c = Make(32, 32);
    noise.Octaves = 2;
    PerlinNoise(*a, noise);
    PerlinNoise(*b, noise);
    noise.Seed = 9;
    PerlinNoise(*c, noise);
    EXPECT_EQ(a->Read().Pixels, b->Read().Pixels);
    EXPECT_NE(a->Read().Pixels, c->Read().Pixels);
}

}  // namespace

// Comparing two script bitmaps' pixels and testing where pixels of some
// alpha meet.
#include <gtest/gtest.h>

#include <memory>

#include "player/bitmaps/bitmap_comparing.h"

namespace {

std::shared_ptr<cScriptBitmap> Bitmap(int width, int height, uint32_t fill = 0)
{
    return cScriptBitmap::Make(width, height, true, fill, std::make_shared<cPixelBudget>());
}

void Set(cScriptBitmap& bitmap, int x, int y, uint32_t argb)
{
    bitmap.Edit().Pixels[static_cast<size_t>(y) * bitmap.Width() + x] = bitmap.Kept(argb);
}

TEST(BitmapComparing, DifferencesAreOfColoursElseOfAlphas)
{
    const struct {
        uint32_t Left, Right, Difference;
    } cases[] = {
        {0xFFAAAACC, 0xFFAAAACC, 0},           // the same
        {0x00AAAAAA, 0x00BBBBBB, 0},           // both without alpha
        {0xFFDDDDFF, 0xFFAAAACC, 0xFF333333},  // colours differ
        {0xFFAAAACC, 0xFFDDDDFF, 0xFFCDCDCD},  // each channel modulo 256
        {0xFFAAAACC, 0xFEDDDDFF, 0xFFCDCDCD},  // read back rounded, not as kept
        {0xFFAAAACC, 0xFEAAAACC, 0x01FFFFFF},  // only the alphas differ
        {0xFEAAAACC, 0xFFAAAACC, 0xFFFFFFFF},
    };
    for (const auto& entry : cases) {
        auto left = Bitmap(1, 1, entry.Left), right = Bitmap(1, 1, entry.Right), result = Bitmap(1, 1);
        EXPECT_EQ(Differences(*left, *right, *result), entry.Difference != 0) << std::hex << entry.Left;
        EXPECT_EQ(result->Read().Pixels[0], entry.Difference) << std::hex << entry.Left << " " << entry.Right;
    }
}

TEST(BitmapComparing, AreasAndBitmapsHitWherePixelsHaveTheirAlpha)
{
    // 4 by 4: transparent but for an opaque pixel at 2, 2 and one of alpha
    // 0xA0 at 1, 1.
    auto bitmap = Bitmap(4, 4);
    Set(*bitmap, 2, 2, 0xFF000000);
    Set(*bitmap, 1, 1, 0xA0000000);
    const struct {
        int Alpha;
        sPixelRect Rect;
        bool Hits;
    } areas[] = {
        {255, {2, 2, 1, 1}, true},   {255, {1, 1, 1, 1}, false}, {160, {1, 1, 1, 1}, true},
        {255, {0, 0, 2, 2}, false},  {255, {-5, -5, 8, 8}, true}, {0, {-10, 10, 1, 1}, false},
        {255, {2, 2, -1, 1}, false}, {0, {3, 3, 5, 5}, true},
    };
    for (const auto& entry : areas)
        EXPECT_EQ(HitsArea(*bitmap, entry.Alpha, entry.Rect), entry.Hits)
            << entry.Alpha << " at " << entry.Rect.X << ", " << entry.Rect.Y;

    const struct {
        sPlacedBitmap First, Second;
        bool Hits;
    } placed[] = {
        {{bitmap.get(), 0, 0, 0}, {bitmap.get(), 0, 0, 0}, true},
        {{bitmap.get(), 1, 1, 255}, {bitmap.get(), 3, 3, 160}, false},  // 2, 2 falls on 0, 0
        {{bitmap.get(), 2, 1, 160}, {bitmap.get(), 1, 3, 160}, false},
        {{bitmap.get(), 1, 1, 160}, {bitmap.get(), 0, 0, 255}, true},   // 1, 1 on 2, 2
        {{bitmap.get(), 0, 0, 255}, {bitmap.get(), 1, 1, 255}, false},
        {{bitmap.get(), -1, -1, 160}, {bitmap.get(), 0, 0, 160}, true},
        {{bitmap.get(), 0, 0, 0}, {bitmap.get(), 4, 0, 0}, false},      // side by side
    };
    for (const auto& entry : placed)
        EXPECT_EQ(HitsBitmap(entry.First, entry.Second), entry.Hits)
            << entry.First.X << ", " << entry.First.Y << " and " << entry.Second.X << ", " << entry.Second.Y;
}

}  // namespace

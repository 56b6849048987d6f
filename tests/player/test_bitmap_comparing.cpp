// Comparing two script bitmaps' pixels and testing where pixels of some
// alpha meet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/bitmaps/bitmap_comparing.h"
#include "tests/player/traced_movie.h"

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

// What scripts get back from compare and hitTest: a is a 2 by 2 bitmap,
// opaque but for its transparent pixel at 1, 1; b is a's copy.
class ScriptComparing : public TracedMovie {
protected:
    static std::string Geometry(const char* name, const std::vector<std::string>& arguments)
    {
        return NewMethod(GetMember(GetVar("flash"), "geom"), name, arguments);
    }
    static std::string Point(int x, int y) { return Geometry("Point", {PushInt(x), PushInt(y)}); }
};

TEST_F(ScriptComparing, CompareAndHitTestGiveTheirCodesForWhatTheyCannotTake)
{
    auto bitmap = [](int width, int height) {
        return NewMethod(GetMember(GetVar("flash"), "display"), "BitmapData",
                         {PushInt(width), PushInt(height), PushBoolean(true), PushInt(-1)});
    };
    std::string setup = SetVar("a", bitmap(2, 2)) +
                        Discard(CallMethod(GetVar("a"), "setPixel32", {PushInt(1), PushInt(1), PushInt(0)})) +
                        SetVar("b", CallMethod(GetVar("a"), "clone", {})) + SetVar("gone", bitmap(2, 2)) +
                        Discard(CallMethod(GetVar("gone"), "dispose", {}));
    auto compare = [](const std::string& other) { return CallMethod(GetVar("a"), "compare", {other}); };
    auto hitTest = [](const std::vector<std::string>& arguments) {
        return CallMethod(GetVar("a"), "hitTest", arguments);
    };
    const struct {
        const char* Name;
        std::string Value;
        const char* Traced;
    } cases[] = {
        {"compare with nothing", CallMethod(GetVar("a"), "compare", {}), "-1"},
        {"compare of a disposed bitmap", CallMethod(GetVar("gone"), "compare", {GetVar("a")}), "-1"},
        {"compare with no bitmap", compare(PushInt(3)), "-2"},
        {"compare with a disposed bitmap", compare(GetVar("gone")), "-2"},
        {"compare with other widths", compare(bitmap(3, 3)), "-3"},
        {"compare with other heights", compare(bitmap(2, 3)), "-4"},
        {"compare with the same pixels", compare(GetVar("b")), "0"},
        {"compare's differences", CallMethod(compare(bitmap(2, 2)), "getPixel32", {PushInt(1), PushInt(1)}),
         "-16711423"},
        {"hitTest with two arguments", hitTest({Point(0, 0), PushInt(0)}), "-1"},
        {"hitTest from no point", hitTest({PushInt(0), PushInt(0), Point(0, 0)}), "-2"},
        {"hitTest with no shape", hitTest({Point(0, 0), PushInt(0), PushInt(1)}), "-3"},
        {"hitTest with a disposed bitmap", hitTest({Point(0, 0), PushInt(0), GetVar("gone")}), "-3"},
        {"hitTest with no second point", hitTest({Point(0, 0), PushInt(0), GetVar("b"), PushInt(1)}), "-4"},
        {"hitTest beyond the bitmap", hitTest({Point(1, 1), PushInt(0), Point(3, 3)}), "false"},
        {"hitTest on a transparent pixel", hitTest({Point(0, 0), PushInt(1), Point(1, 1)}), "false"},
        {"hitTest on an opaque pixel", hitTest({Point(1, 1), PushInt(255), Point(1, 1)}), "true"},
        {"hitTest of a rectangle", hitTest({Point(0, 0), PushInt(255), Geometry("Rectangle", {PushInt(1), PushInt(1),
                                                                                              PushInt(1), PushInt(1)})}),
         "false"},
        {"hitTest of a bitmap", hitTest({Point(0, 0), PushInt(255), GetVar("b"), Point(1, 1), PushInt(255)}), "false"},
        {"hitTest of a bitmap at 0, 0", hitTest({Point(0, 0), PushInt(255), GetVar("b")}), "true"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(RunScript("", setup + Trace(test.Value), 8), tLines{test.Traced});
    }
}

}  // namespace

// What scripts measure of clips: width and height in the parent's
// coordinates, bounds in another clip's, points between a clip's
// coordinates and the stage's, and hit tests, for a clip turned and
// scaled.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/script_expressions.h"
#include "movie_writer/shape_writer.h"
#include "player/actions/twips_matrix.h"
#include "tests/player/traced_movie.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degrees = 30, Scale = 2, OriginX = 50, OriginY = 100;  // pixels
constexpr double Across = 10, Down = 5;  // the rectangle's sides, pixels

// Sprite 5 holds a rectangle from (0, 0) to (Across, Down); the root shows
// it as "clip", turned by Degrees and scaled by Scale at the origin.
std::string TurnedClip()
{
    cShapeBuilder rectangle;
    rectangle.Rectangle(0, 0, Across * 20, Down * 20, rectangle.SolidFill(0xFF336699));
    sTestPlacement place;
    place.Depth = 1;
    place.CharacterId = 5;
    place.Name = "clip";
    place.Matrix = sTestMatrix::Rotation(Degrees, Scale, OriginX * 20, OriginY * 20);
    return rectangle.Tag(1, 0, Across * 20, 0, Down * 20) +
           DefineSprite(5, 1, PlaceObject2({1, 1, false, false, 0, 0}) + ShowFrame()) + FullPlaceObject(place);
}

struct sExpected {
    std::string Script;
    double Value;
};

class ClipGeometry : public TracedMovie, public sScriptExpressions {
protected:
    // Where the clip puts its point (x, y) on the stage.
    static void ToStage(double x, double y, double& stageX, double& stageY)
    {
        double c = std::cos(Degrees * Pi / 180) * Scale, s = std::sin(Degrees * Pi / 180) * Scale;
        stageX = c * x - s * y + OriginX;
        stageY = s * x + c * y + OriginY;
    }

    static std::string Clip() { return GetVar("clip"); }
};

TEST_F(ClipGeometry, ATurnedAndScaledClipMeasuresInItsParentsCoordinates)
{
    double x0, y0, x1, y1, x2, y2, x3, y3;
    ToStage(0, 0, x0, y0);
    ToStage(Across, 0, x1, y1);
    ToStage(0, Down, x2, y2);
    ToStage(Across, Down, x3, y3);
    double pointX, pointY;
    ToStage(3, 4, pointX, pointY);
    std::string bounds = StoreRegister(1) + Op(0x17);  // the rectangle in register 1
    std::string point = PushString("x") + PushInt(3) + PushString("y") + PushInt(4) + PushInt(2) + Op(0x43) +
                        StoreRegister(2) + Op(0x17);
    const sExpected cases[] = {
        {Trace(GetMember(Clip(), "_width")), std::fmax(std::fmax(x0, x1), std::fmax(x2, x3)) -
                                                 std::fmin(std::fmin(x0, x1), std::fmin(x2, x3))},
        {Trace(GetMember(Clip(), "_height")), y3 - y0},
        {Method(Clip(), "getBounds", {GetVar("_root")}) + bounds + Trace(GetMember(PushRegister(1), "xMin")), x2},
        {Method(Clip(), "getBounds", {GetVar("_root")}) + bounds + Trace(GetMember(PushRegister(1), "yMax")), y3},
        {Method(Clip(), "getBounds", {}) + bounds + Trace(GetMember(PushRegister(1), "xMax")), Across},
        {point + Method(Clip(), "localToGlobal", {PushRegister(2)}) + Op(0x17) +
             Trace(GetMember(PushRegister(2), "x")), pointX},
        {point + Method(Clip(), "localToGlobal", {PushRegister(2)}) + Op(0x17) +
             Trace(GetMember(PushRegister(2), "y")), pointY},
        {point + Method(Clip(), "localToGlobal", {PushRegister(2)}) + Op(0x17) +
             Method(Clip(), "globalToLocal", {PushRegister(2)}) + Op(0x17) + Trace(GetMember(PushRegister(2), "x")), 3},
        {point + Method(Clip(), "localToGlobal", {PushRegister(2)}) + Op(0x17) +
             Method(Clip(), "globalToLocal", {PushRegister(2)}) + Op(0x17) + Trace(GetMember(PushRegister(2), "y")), 4},
        {SetMember(Clip(), "_rotation", PushInt(0)) + SetMember(Clip(), "_width", PushInt(35)) +
             Trace(GetMember(Clip(), "_width")), 35},
        {SetMember(Clip(), "_rotation", PushInt(0)) + SetMember(Clip(), "_height", PushInt(35)) +
             Trace(GetMember(Clip(), "_xscale")), Scale * 100},
        // A width set on the turned clip, made half as tall, scales by its
        // own 10 × 5 bounds turned 30°, a box of cos 30° · 10 + sin 30° · 5
        // across and sin · 10 + cos · 5 down: x by 40 over the first, y by
        // the 287 twips the clip measures down now over the second.
        {SetMember(Clip(), "_yscale", PushInt(100)) + SetMember(Clip(), "_width", PushInt(40)) +
             Trace(GetMember(Clip(), "_xscale")), 358.415},
        {SetMember(Clip(), "_yscale", PushInt(100)) + SetMember(Clip(), "_width", PushInt(40)) +
             Trace(GetMember(Clip(), "_yscale")), 153.805},
    };
    for (const sExpected& test : cases) {
        SCOPED_TRACE(test.Script);
        tLines lines = RunScript(TurnedClip(), test.Script, 7);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(std::atof(lines[0].c_str()), test.Value, 0.06);
    }
}

// Bounds take the rectangle's box on the stage; the shape takes the
// rectangle itself: its box's corner beside the turned rectangle is out.
TEST_F(ClipGeometry, HitTestsTakeTheBoundsOrTheShape)
{
    double insideX, insideY, cornerX, cornerY, outsideX, outsideY;
    ToStage(Across / 2, Down / 2, insideX, insideY);
    ToStage(0, Down, cornerX, cornerY);
    ToStage(Across, 0, outsideX, outsideY);
    // Near the box's top left corner: the rectangle's top corner is the
    // origin, its left corner (0, Down).
    double boxX = cornerX + 1, boxY = OriginY + 1;
    struct sCase {
        double X, Y;
        bool Shape;
        const char* Expected;
    };
    const sCase cases[] = {
        {insideX, insideY, false, "true"},  {insideX, insideY, true, "true"},
        {boxX, boxY, false, "true"},        {boxX, boxY, true, "false"},
        {outsideX + 5, outsideY, false, "false"},
    };
    for (const sCase& test : cases) {
        std::string script = Trace(Method(Clip(), "hitTest", {Number(test.X), Number(test.Y), PushBoolean(test.Shape)}));
        SCOPED_TRACE(script);
        EXPECT_EQ(RunScript(TurnedClip(), script, 7), (tLines{test.Expected}));
    }
    EXPECT_EQ(RunScript(TurnedClip(), Trace(Method(Clip(), "hitTest", {GetVar("clip")})), 7), (tLines{"true"}));
}

// Character 1 placed at depth 1 of a frame.
std::string FirstCharacter()
{
    return PlaceObject2({1, 1, false, false, 0, 0});
}

// A sprite of one frame of placements, placed on the root by name.
std::string PlacedSprite(uint16_t sprite, const std::string& placements, const std::string& name,
                         const sTestMatrix& matrix = sTestMatrix())
{
    sTestPlacement place;
    place.Depth = sprite;
    place.CharacterId = sprite;
    place.Name = name;
    place.Matrix = matrix;
    return DefineSprite(sprite, 1, placements + ShowFrame()) + FullPlaceObject(place);
}

// Setting _width or _height of a turned clip: the scale of the side set is
// the size over the side of the clip's own bounds turned at a scale of
// one; the other scale is what the clip measures now on its other side
// over that box's other side. The clip's own bounds are 200 by 233.05
// pixels; the values are the reference's.
TEST_F(ClipGeometry, SizesSetOnATurnedClipScaleByTheBoxOfItsBounds)
{
    cShapeBuilder rectangle;
    rectangle.Rectangle(-2000, -2040, 4000, 4661, rectangle.SolidFill(0xFF336699));
    const std::string tags = rectangle.Tag(1, -2000, 2000, -2040, 2621) + PlacedSprite(5, FirstCharacter(), "clip");
    auto set = [](const char* property, int value) { return SetMember(GetVar("clip"), property, PushInt(value)); };
    const std::string turned = set("_xscale", 100) + set("_yscale", 100);
    std::string measured;
    for (const char* property : {"_xscale", "_yscale", "_width", "_height"})
        measured += Trace(GetMember(GetVar("clip"), property));
    struct sCase {
        const char* Name;
        std::string Script;
        tLines Lines;
    };
    const sCase cases[] = {
        {"a width a quarter turn", turned + set("_rotation", 90) + set("_width", 200),
         {"85.8184938854323", "100", "233.05", "171.6"}},
        {"the same width again", turned + set("_rotation", 90) + set("_width", 200) + set("_width", 200),
         {"85.8184938854323", "85.8", "199.95", "171.6"}},
        {"a height a quarter turn back", turned + set("_rotation", -90) + set("_height", 50),
         {"100", "25", "58.25", "200"}},
        {"the same height again", turned + set("_rotation", -90) + set("_height", 50) + set("_height", 50),
         {"24.9946363441322", "25", "58.25", "50"}},
        {"a width unturned", turned + set("_width", 50), {"25", "100", "50", "233.05"}},
        {"a width flipped upside down", turned + set("_yscale", -100) + set("_width", 50),
         {"25", "-100", "50", "233.05"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(RunScript(tags, test.Script + measured, 7), test.Lines);
    }
    // A clip that shows nothing is scaled to nothing both ways.
    const std::string empty =
        Discard(CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("clip"), PushInt(1)}));
    EXPECT_EQ(RunScript("", empty + set("_height", 10) + Trace(GetMember(GetVar("clip"), "_xscale")) +
                                Trace(GetMember(GetVar("clip"), "_yscale")),
                        7),
              (tLines{"0", "0"}));
}

// attachMovie sets what its init object holds before the clip's first
// frame places what it shows in movies of version 6 and before, after it
// from version 7: a width of 20 scales a clip that shows nothing to nothing
// there, the 10 pixels the sprite shows to 20 here.
TEST_F(ClipGeometry, InitObjectsSizeAttachedClipsAfterTheirFirstFrameFromVersion7)
{
    cShapeBuilder square;
    square.Rectangle(0, 0, 200, 200, square.SolidFill(0xFF336699));
    const std::string tags = square.Tag(1, 0, 200, 0, 200) +
                             DefineSprite(5, 1, FirstCharacter() + ShowFrame()) + ExportAssets(5, "square");
    const std::string script =
        Discard(CallMethod(GetVar("this"), "attachMovie",
                           {PushString("square"), PushString("clip"), PushInt(1),
                            PushString("_width") + PushInt(20) + PushInt(1) + Op(0x43)})) +
        Trace(GetMember(GetVar("clip"), "_width")) + Trace(GetMember(GetVar("clip"), "_xscale"));
    const struct {
        uint8_t Version;
        tLines Lines;
    } cases[] = {{6, {"0", "0"}}, {7, {"20", "200"}}};
    for (const auto& test : cases)
        EXPECT_EQ(RunScript(tags, script, test.Version), test.Lines) << int(test.Version);
    // A setter the init object reaches may take the clip away before its
    // first frame: the clip is not started then.
    const std::string removing =
        Discard(CallMethod(GetMember(GetVar("MovieClip"), "prototype"), "addProperty",
                           {PushString("gone"), Function("", {}, Return(PushInt(0))),
                            Function("", {"v"}, Discard(CallMethod(GetVar("this"), "removeMovieClip", {})))})) +
        Discard(CallMethod(GetVar("this"), "attachMovie",
                           {PushString("square"), PushString("clip"), PushInt(1),
                            PushString("gone") + PushInt(1) + PushInt(1) + Op(0x43)})) +
        Trace(GetVar("clip"));
    EXPECT_EQ(RunScript(tags, removing, 6), (tLines{"undefined"}));
}

// Bounds in another clip's coordinates: each corner goes to the stage and
// from there into the other clip's, rounded to a twip each time, not
// through the one matrix between the clips. Here a 45° turn scaled by
// 1.414 holds one scaled by 0.354; the values are the reference's.
TEST_F(ClipGeometry, BoundsInAnotherClipGoThroughTheStageCornerByCorner)
{
    cShapeBuilder rectangle;
    rectangle.Rectangle(-1000, -2240, 4099, 3240, rectangle.SolidFill(0xFF336699));
    const sTestMatrix outer = {92682 / 65536.0, 92682 / 65536.0, -92682 / 65536.0, 92682 / 65536.0, 2999, 3000};
    const sTestMatrix inner = {23171 / 65536.0, 23171 / 65536.0, -23170 / 65536.0, 23171 / 65536.0, 0, 0};
    sTestPlacement place;
    place.CharacterId = 6;
    place.Name = "inner";
    place.Matrix = inner;
    const std::string tags = rectangle.Tag(1, -1000, 3099, -2240, 1000) +
                             DefineSprite(6, 1, FirstCharacter() + ShowFrame()) +
                             PlacedSprite(7, FullPlaceObject(place), "outer", outer);
    std::string script = Method(GetMember(GetVar("outer"), "inner"), "getBounds", {GetVar("outer")}) +
                         StoreRegister(1) + Op(0x17);
    for (const char* side : {"xMin", "xMax", "yMin", "yMax"})
        script += Trace(GetMember(PushRegister(1), side));
    EXPECT_EQ(RunScript(tags, script, 7), (tLines{"-35.35", "94.4", "-57.25", "72.5"}));
}

// The rectangles getBounds and getRect give have no prototype.
TEST_F(ClipGeometry, RectanglesHaveNoPrototype)
{
    for (const char* method : {"getBounds", "getRect"}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(RunScript(TurnedClip(),
                            Trace(Method(Clip(), method, {})) +
                                Trace(GetMember(Method(Clip(), method, {}), "__proto__")),
                            8),
                  (tLines{"[type Object]", "undefined"}));
    }
}

// Scripts measure a morph shape by its start shape whatever its ratio
// (getBounds, getRect, _width); hit tests on the shape take it at its
// ratio. The start is 20 pixels across, the end 60, the ratio a half.
TEST_F(ClipGeometry, ScriptsMeasureAMorphShapeByItsStartShape)
{
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFF336699);
    end.SolidFill(0xFF336699);
    start.Rectangle(0, 0, 400, 400, fill);
    end.Rectangle(0, 0, 1200, 400, fill);
    const std::array<int32_t, 4> endBounds = {0, 1200, 0, 400};
    sTestPlacement place;
    place.CharacterId = 1;
    place.Ratio = 32768;
    const std::string tags =
        start.MorphTag(1, end, 0, 400, 0, 400, &endBounds) + PlacedSprite(5, FullPlaceObject(place), "morph");
    auto side = [](const char* method) {
        return Method(GetVar("morph"), method, {}) + StoreRegister(1) + Op(0x17) +
               Trace(GetMember(PushRegister(1), "xMax"));
    };
    auto hit = [](int x) {
        return Trace(Method(GetVar("morph"), "hitTest", {PushInt(x), PushInt(10), PushBoolean(true)}));
    };
    EXPECT_EQ(RunScript(tags, side("getBounds") + side("getRect") + Trace(GetMember(GetVar("morph"), "_width")) +
                                  hit(30) + hit(50),
                        8),
              (tLines{"20", "20", "20", "true", "false"}));
}

// Scripts measure in whole twips: pixels they give are rounded to a twip
// and wrapped into 32 bits, and every point a matrix moves is rounded.
TEST(TwipsMatrix, PointsAndPixelsLandOnWholeTwips)
{
    const struct {
        double Pixels;
        int32_t Twips;
    } pixels[] = {
        {10.1, 202}, {-0.026, -1}, {2147483647.0, -20}, {2147483648.0, 0}, {8589934593.0, 20},
        {INFINITY, 0}, {-INFINITY, 0}, {NAN, 0},
    };
    for (const auto& test : pixels)
        EXPECT_EQ(PixelsToTwips(test.Pixels), test.Twips) << test.Pixels;

    const struct {
        float Value;
        int32_t Twips;
    } rounded[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {1e10f, INT32_MIN}, {-1e10f, INT32_MIN}, {NAN, 0}};
    for (const auto& test : rounded)
        EXPECT_EQ(RoundTwips(test.Value), test.Twips) << test.Value;

    // Half scale at (1000, 1000) twips: 7 twips across lands on 1003.5,
    // which rounds to the even 1004; back through the inverse it is 8.
    sTwipsMatrix half{0.5f, 0, 0, 0.5f, 1000, 1000};
    int32_t x = 7, y = -7;
    half.Apply(x, y);
    EXPECT_EQ(x, 1004);
    EXPECT_EQ(y, 996);
    sTwipsMatrix back;
    ASSERT_TRUE(half.Inverted(back));
    back.Apply(x, y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, -8);
    EXPECT_FALSE((sTwipsMatrix{0, 0, 0, 0, 5, 5}).Inverted(back));

    // A scale a script set is kept as a 16.16 fixed-point number.
    sMatrix scaled;
    scaled.ScaleX = 0.1;
    EXPECT_EQ(sTwipsMatrix::From(scaled).A, 6554.0f / 65536.0f);

    // A rectangle turned a quarter: its corners are rounded one by one.
    sTwipsBounds bounds;
    bounds.Add(sTwipsRect{0, 10, 0, 20}, sTwipsMatrix{0, 1, -1, 0, 0, 0});
    EXPECT_EQ(bounds.Rect.XMin, -20);
    EXPECT_EQ(bounds.Rect.XMax, 0);
    EXPECT_EQ(bounds.Rect.YMin, 0);
    EXPECT_EQ(bounds.Rect.YMax, 10);
}

}  // namespace

TEST_F(ClipGeometry, AttachedBitmapsAreMeasuredByTheirPixels)
{
    // An empty clip "mc" holding a bitmap of 10 by 6 pixels at depth 1.
    auto on = [](const std::string& name, const std::string& method, const std::vector<std::string>& arguments) {
        return Discard(CallMethod(GetVar(name), method, arguments));
    };
    const std::string attached =
        on("this", "createEmptyMovieClip", {PushString("mc"), PushInt(1)}) +
        SetVar("bd", NewObject("flash.display.BitmapData",
                               {PushInt(10), PushInt(6), PushBoolean(false), PushInt(0xFF0000)})) +
        on("mc", "attachBitmap", {GetVar("bd"), PushInt(1)});
    const std::string measured = Trace(GetMember(GetVar("mc"), "_width")) + Trace(GetMember(GetVar("mc"), "_height"));
    struct sCase {
        const char* Name;
        std::string Change;
        tLines Lines;
    };
    const sCase cases[] = {
        {"as attached", "", {"10", "6"}},
        {"the clip scaled", SetMember(GetVar("mc"), "_xscale", PushInt(200)), {"20", "6"}},
        {"the bitmap disposed", on("bd", "dispose", {}), {"0", "0"}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(RunScript("", attached + test.Change + measured, 8), test.Lines);
    }
}

#include "tests/player_render/reference_movies.h"

#include <cmath>
#include <utility>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/bitmap_writer.h"
#include "tests/player_render/effect_movies.h"
#include "tests/player_render/mask_movies.h"
#include "tests/player_render/test_movies.h"
#include "tests/player_render/text_movies.h"

// Lines only: a hairline, 1, 3 and 8 pixels wide, and a bent 5-pixel line
// with round caps and joins. The thin lines lie on pixel centres.
std::string LineWidths()
{
    cShapeBuilder lines;
    const struct {
        uint16_t Width;
        uint32_t Color;
        int32_t Y;
    } straight[] = {{1, 0xFF000000, 310}, {20, 0xFFC00000, 710}, {60, 0xFF0060C0, 1110}, {160, 0xFF008000, 1500}};
    for (const auto& line : straight)
        lines.Style(0, 0, lines.Line(line.Width, line.Color)).MoveTo(300, line.Y).LineTo(2900, line.Y);
    lines.Style(0, 0, lines.Line(100, 0xFF804000)).MoveTo(500, 2200).LineTo(1600, 1800).LineTo(2700, 2200);
    return StageMovie(lines.Tag(1, 200, 3000, 200, 2300) + Place(1, 1, At(0, 0)) + ShowFrame());
}

namespace {

// DefineShape 1 to 4: four rectangles, the third half transparent, the
// fourth with a 2-pixel black outline.
std::string ShapeForms()
{
    const uint32_t colors[] = {0xFFCC2020, 0xFF20A040, 0x802040FF, 0xFFFFAA00};
    std::string tags;
    for (int version = 1; version <= 4; ++version) {
        cShapeBuilder shape(version);
        uint32_t fill = shape.SolidFill(colors[version - 1]);
        uint32_t line = version == 4 ? shape.Line(40, 0xFF000000) : 0;
        shape.Rectangle(0, 0, 1200, 800, fill, line);
        uint16_t id = static_cast<uint16_t>(version);
        tags += shape.Tag(id, 0, 1200, 0, 800);
        tags += Place(id, id, At(200 + (version - 1) % 2 * 1600, 200 + (version - 1) / 2 * 1200));
    }
    return StageMovie(tags + ShowFrame());
}

// A square with a square hole over a bar: the bar shows through the hole.
std::string Hole()
{
    cShapeBuilder square;
    uint32_t fill = square.SolidFill(0xFFD02020);
    square.Rectangle(800, 400, 1600, 1600, fill);
    square.Style(fill, 0, 0).MoveTo(1200, 800);
    square.LineTo(2000, 800).LineTo(2000, 1600).LineTo(1200, 1600).LineTo(1200, 800);
    return StageMovie(RectangleShape(1, 0, 1000, StageWidth, 400, 0xFF2060C0) + square.Tag(2, 800, 2400, 400, 2000) +
                      Place(1, 1, At(0, 0)) + Place(2, 2, At(0, 0)) + ShowFrame());
}

// A circle of curves with an outline, and a crescent between two curves.
std::string Curves()
{
    cShapeBuilder circle;
    uint32_t green = circle.SolidFill(0xFF30B040);
    uint32_t outline = circle.Line(40, 0xFF000000);
    circle.Style(0, green, outline);
    Circle(circle, 900, 1200, 700);
    cShapeBuilder crescent;
    crescent.Style(0, crescent.SolidFill(0xFF8030C0), 0).MoveTo(2000, 300);
    crescent.CurveTo(3400, 1200, 2000, 2100).CurveTo(2600, 1200, 2000, 300);
    return StageMovie(circle.Tag(1, 180, 1620, 480, 1920) + crescent.Tag(2, 2000, 2700, 300, 2100) +
                      Place(1, 1, At(0, 0)) + Place(2, 2, At(0, 0)) + ShowFrame());
}

// One two-coloured bar (40 × 20 pixels, centred on its origin) placed as it
// is, scaled, turned by 30 degrees and skewed.
std::string Transforms()
{
    cShapeBuilder bar;
    bar.Rectangle(-400, -200, 800, 200, bar.SolidFill(0xFFE04020));
    bar.Rectangle(-400, 0, 800, 200, bar.SolidFill(0xFF602010));
    sTestMatrix skewed = At(2300, 1750);
    skewed.Skew1 = 0.8;
    return StageMovie(bar.Tag(1, -400, 400, -200, 200) + Place(1, 1, At(800, 600)) +
                      Place(2, 1, Scaled(1.5, 2, 2300, 600)) + Place(3, 1, sTestMatrix::Rotation(30, 1, 800, 1750)) +
                      Place(4, 1, skewed) + ShowFrame());
}

// A white square through colour transforms: only red kept, replaced by a
// colour added, half transparent over a black bar, and a half-transparent
// shape colour made half as opaque again.
std::string ColorTransforms()
{
    std::string tags = RectangleShape(1, 0, 1400, StageWidth, 800, 0xFF000000) +
                       RectangleShape(2, 0, 0, 600, 600, 0xFFFFFFFF) + RectangleShape(3, 0, 0, 600, 600, 0x80FFFFFF) +
                       Place(1, 1, At(0, 0));
    auto placed = [](uint16_t depth, uint16_t id, int32_t x, int32_t y, const sTestColorTransform& color) {
        return PlaceColored(depth, id, At(x, y), color);
    };
    sTestColorTransform redOnly;
    redOnly.Multiply[1] = redOnly.Multiply[2] = 0;
    sTestColorTransform added;
    for (int i = 0; i < 3; ++i)
        added.Multiply[i] = 0;
    added.Add[1] = 128;
    added.Add[2] = 255;
    sTestColorTransform halfAlpha;
    halfAlpha.Multiply[3] = 128;
    return StageMovie(tags + placed(2, 2, 300, 300, redOnly) + placed(3, 2, 1300, 300, added) +
                      placed(4, 2, 300, 1500, halfAlpha) + placed(5, 3, 1300, 1500, halfAlpha) +
                      placed(6, 3, 2300, 1500, sTestColorTransform()) + ShowFrame());
}

// Bitmap fills, unsmoothed: a 4 × 4 checker clipped to a square at ten
// pixels per bitmap pixel; a 2 × 2 bitmap repeated across a wider
// rectangle; a bitmap with alpha over a black bar; the checker again
// faded and tinted by a colour transform.
std::string BitmapFills()
{
    std::vector<uint32_t> checker;
    for (int i = 0; i < 16; ++i)
        checker.push_back((i / 4 + i % 4) % 2 == 0 ? 0xFFD02020 : 0xFFFFFFFF);
    std::string tags = Lossless32Tag(1, 4, 4, checker, false) +
                       Lossless32Tag(2, 2, 2, {0xFF2040C0, 0xFFF0C000, 0xFFF0C000, 0xFF2040C0}, false) +
                       Lossless32Tag(3, 2, 1, {0xFF2080FF, 0x402080FF}, true) +
                       RectangleShape(4, 0, 1700, StageWidth, 300, 0xFF000000);
    auto filled = [](uint16_t id, const sTestFill& fill, int32_t width, int32_t height) {
        cShapeBuilder shape(3);
        shape.Rectangle(0, 0, width, height, shape.Fill(fill));
        return shape.Tag(id, 0, width, 0, height);
    };
    tags += filled(10, BitmapFill(1, 10, 0, 0, 0x43), 800, 800) + filled(11, BitmapFill(2, 5, 0, 0, 0x42), 1400, 700) +
            filled(12, BitmapFill(3, 30, 0, 0, 0x43), 1200, 600);
    sTestColorTransform faded;
    faded.Multiply[3] = 128;
    faded.Add[2] = 200;
    return StageMovie(tags + Place(1, 4, At(0, 0)) + Place(2, 10, At(200, 200)) + Place(3, 11, At(1400, 200)) +
                      Place(4, 12, At(300, 1500)) + PlaceColored(5, 10, At(2400, 1200), faded) + ShowFrame());
}

// Gradient fills: a linear gradient of three stops across a bar; one a
// third as long reflected along another bar; a radial gradient fading to
// transparent over a black bar; a focal gradient; a linear gradient turned
// by 45 degrees.
std::string Gradients()
{
    auto filled = [](uint16_t id, const sTestFill& fill, int32_t x, int32_t y, int32_t width, int32_t height) {
        cShapeBuilder shape(4);
        shape.Rectangle(x, y, width, height, shape.Fill(fill));
        return shape.Tag(id, x, x + width, y, y + height);
    };
    sTestFill reflected = GradientFill(0x10, {{0, 0xFF2040C0}, {255, 0xFFFFFFFF}}, 200, 700, 1000);
    reflected.Spread = 1;
    sTestFill turned = GradientFill(0x10, {{64, 0xFF208020}, {192, 0xFFF0F040}}, 2200, 1500, 800);
    turned.Matrix.ScaleX = turned.Matrix.ScaleY = 800 / 32768.0 * std::cos(3.14159265358979 / 4);
    turned.Matrix.Skew0 = 800 / 32768.0 * std::sin(3.14159265358979 / 4);
    turned.Matrix.Skew1 = -turned.Matrix.Skew0;
    std::string tags =
        RectangleShape(1, 0, 1800, StageWidth, 300, 0xFF000000) +
        filled(2, GradientFill(0x10, {{0, 0xFF000000}, {128, 0xFFE02020}, {255, 0xFFFFE040}}, 200, 200, 2800), 200, 200,
               2800, 400) +
        filled(3, reflected, 200, 700, 2800, 400) +
        filled(4, GradientFill(0x12, {{0, 0xFFFFFFFF}, {255, 0x002060FF}}, 200, 1300, 1000), 200, 1300, 1000, 1000) +
        filled(5, GradientFill(0x13, {{0, 0xFFFFFF80}, {255, 0xFF802000}}, 1300, 1300, 800), 1300, 1300, 800, 800) +
        filled(6, turned, 2200, 1500, 800, 800);
    return StageMovie(tags + Place(1, 1, At(0, 0)) + Place(2, 2, At(0, 0)) + Place(3, 3, At(0, 0)) +
                      Place(4, 4, At(0, 0)) + Place(5, 5, At(0, 0)) + Place(6, 6, At(0, 0)) + ShowFrame());
}

// Sprites in sprites: matrices and colour transforms compose down.
std::string NestedSprites()
{
    std::string square = RectangleShape(1, -200, -200, 400, 400, 0xFF8080FF);
    std::string inner = Sprite(2, Place(1, 1, At(0, 0)) + Place(2, 1, Scaled(0.5, 0.5, 600, 0)));
    sTestColorTransform noBlue;
    noBlue.Multiply[2] = 0;  // the square turns grey-green
    std::string outer = Sprite(3, Place(1, 2, At(0, 0)) + PlaceColored(2, 2, sTestMatrix::Rotation(45, 1, 0, 800), noBlue));
    sTestColorTransform reddened;
    reddened.Add[0] = 127;
    return StageMovie(square + inner + outer + Place(1, 3, Scaled(1.5, 1.5, 500, 500)) +
                      PlaceColored(2, 3, At(2200, 600), reddened) + ShowFrame());
}

// Six bars across the stage in two colours by turns.
std::string Stripes(uint16_t id)
{
    cShapeBuilder stripes;
    uint32_t colors[] = {stripes.SolidFill(0xFF2040A0), stripes.SolidFill(0xFFF0C020)};
    for (int i = 0; i < 6; ++i)
        stripes.Rectangle(0, i * 400, StageWidth, 400, colors[i % 2]);
    return stripes.Tag(id, 0, StageWidth, 0, StageHeight);
}

// A black circle of radius twips around the stage's middle, as shape id.
std::string BlackCircle(uint16_t id, int32_t radius)
{
    cShapeBuilder circle;
    circle.Style(0, circle.SolidFill(0xFF000000), 0);
    Circle(circle, 1600, 1200, radius);
    return circle.Tag(id, 1600 - radius, 1600 + radius, 1200 - radius, 1200 + radius);
}

// Character id placed at depth as a clip layer reaching up to clipDepth.
sTestPlacement ClipLayer(uint16_t depth, uint16_t id, uint16_t clipDepth)
{
    sTestPlacement layer;
    layer.Depth = depth;
    layer.CharacterId = id;
    layer.Matrix = At(0, 0);
    layer.ClipDepth = clipDepth;
    return layer;
}

// A circle masks stripes and a square at the depths it clips; a second
// square above the clip layer shows whole.
std::string Mask()
{
    return StageMovie(BlackCircle(1, 900) + Stripes(2) + RectangleShape(3, 0, 0, 800, 800, 0xFFD02020) +
                      FullPlaceObject(ClipLayer(1, 1, 3)) + Place(2, 2, At(0, 0)) + Place(3, 3, At(2000, 200)) +
                      Place(4, 3, At(2000, 1400)) + ShowFrame());
}

// A circle masks a sprite whose own rectangle masks stripes: the stripes
// show where both masks cover.
std::string NestedMasks()
{
    return StageMovie(BlackCircle(1, 1000) + Stripes(2) + RectangleShape(3, 0, 800, 2200, 1600, 0xFF000000) +
                      Sprite(4, FullPlaceObject(ClipLayer(1, 3, 2)) + Place(2, 2, At(0, 0))) +
                      FullPlaceObject(ClipLayer(1, 1, 2)) + Place(2, 4, At(0, 0)) + ShowFrame());
}

// A morph from a small red square to a large blue one, shown at its start,
// half way and at its end.
std::string Morph()
{
    cShapeBuilder start, end;
    start.Rectangle(0, 0, 400, 400, start.SolidFill(0xFFFF0000));
    end.Rectangle(0, 0, 1200, 1200, end.SolidFill(0xFF0000FF));
    std::string tags = start.MorphTag(1, end, 0, 1200, 0, 1200);
    const struct {
        uint16_t Ratio;
        int32_t X;
    } shown[] = {{0, 200}, {32768, 900}, {65535, 1900}};
    uint16_t depth = 1;
    for (const auto& at : shown) {
        sTestPlacement place;
        place.Depth = depth++;
        place.CharacterId = 1;
        place.Matrix = At(at.X, 600);
        place.Ratio = at.Ratio;
        tags += FullPlaceObject(place);
    }
    return StageMovie(tags + ShowFrame());
}

// A stage filled in yellow on a dark background, with a red corner square:
// drawn at another proportion the stage is letterboxed.
std::string Letterbox()
{
    return StageMovie(RectangleShape(1, 0, 0, StageWidth, StageHeight, 0xFFF0E060) +
                          RectangleShape(2, 0, 0, 400, 400, 0xFFD02020) + Place(1, 1, At(0, 0)) +
                          Place(2, 2, At(0, 0)) + ShowFrame(),
                      1, 0x404040);
}

// Frame 1 shows a red square, frame 2 moves it right, frame 3 replaces it
// with a blue one. Frame 1's script goes to frame 3 and stops there when
// the variable jump is "yes".
std::string FrameScript()
{
    std::string jump = GetVar("jump") + PushString("yes") + Op(0x13) + Op(0x12) +  // StringEquals, Not
                       Branch(0x9D, 6) + OpWith(0x81, U16Bytes(2)) + Op(0x07);    // If, GotoFrame 3, Stop
    sTestPlacement moved;
    moved.Depth = 1;
    moved.Move = true;
    moved.Matrix = At(1800, 800);
    return StageMovie(RectangleShape(1, 0, 0, 800, 800, 0xFFD02020) + RectangleShape(2, 0, 0, 800, 800, 0xFF2040D0) +
                          DoAction(jump) + Place(1, 1, At(400, 800)) + ShowFrame() + FullPlaceObject(moved) +
                          ShowFrame() + RemoveObject2(1) + Place(2, 2, At(1200, 800)) + ShowFrame(),
                      3);
}

// Fills that share edges, over a black stage: a pie of eight wedges, each
// wedge's edges shared with its neighbours (fill 0 on one side, fill 1 on
// the other), turned so that no edge runs along pixels; and a row of bars
// meeting at positions between pixels. No black shows where they meet.
std::string Seams()
{
    cShapeBuilder pie;
    uint32_t fills[8];
    for (int i = 0; i < 8; ++i)
        fills[i] = pie.SolidFill(i % 2 == 0 ? 0xFFF0F0F0 : 0xFFE0C040);
    const double step = 3.14159265358979323846 / 4;
    auto spoke = [](int i, double step) {
        return std::make_pair(static_cast<int32_t>(std::lround(800 * std::cos(i * step))),
                              static_cast<int32_t>(std::lround(800 * std::sin(i * step))));
    };
    for (int i = 0; i < 8; ++i) {
        auto [x, y] = spoke(i, step);
        auto [nextX, nextY] = spoke(i + 1, step);
        pie.Style(fills[(i + 7) % 8], fills[i], 0).MoveTo(0, 0).LineTo(x, y);
        pie.Style(0, fills[i], 0).MoveTo(x, y).LineTo(nextX, nextY);
    }
    cShapeBuilder bars;
    uint32_t colors[] = {bars.SolidFill(0xFFF0F0F0), bars.SolidFill(0xFF40A0E0)};
    for (int i = 0; i < 6; ++i)
        bars.Rectangle(i * 233, 0, 233, 700, colors[i % 2]);
    return StageMovie(pie.Tag(1, -800, 800, -800, 800) + bars.Tag(2, 0, 1398, 0, 700) +
                          Place(1, 1, sTestMatrix::Rotation(10, 1, 900, 1200)) + Place(2, 2, At(1757, 1251)) +
                          ShowFrame(),
                      1, 0x000000);
}

// Lines of DefineShape4, 12 pixels wide: a bent line with each cap (round,
// none, square) at both ends and each join (round, bevel, miter), and a
// sharp miter beyond its limit, cut to a bevel.
std::string CapsAndJoins()
{
    cShapeBuilder lines(4);
    const uint8_t joins[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        sTestLine line;
        line.Width = 240;
        line.Color = 0xFF2050A0 + i * 0x300000;
        line.StartCap = line.EndCap = static_cast<uint8_t>(i);
        line.Join = joins[i];
        int32_t x = 300 + i * 1000;
        lines.Style(0, 0, lines.Line(line)).MoveTo(x, 1000).LineTo(x + 350, 300).LineTo(x + 700, 1000);
    }
    sTestLine sharp;
    sharp.Width = 240;
    sharp.Color = 0xFF208040;
    sharp.Join = 2;
    sharp.MiterLimit = 0x0200;
    lines.Style(0, 0, lines.Line(sharp)).MoveTo(400, 2100).LineTo(1600, 1600).LineTo(2800, 2100);
    return StageMovie(lines.Tag(1, 0, StageWidth, 0, StageHeight) + Place(1, 1, At(0, 0)) + ShowFrame());
}

// How gradients go on beyond their ends: a linear gradient a quarter of its
// bar long padded, reflected and repeated, and a radial one repeated.
std::string GradientSpreads()
{
    std::string tags;
    for (uint8_t spread = 0; spread < 3; ++spread) {
        sTestFill fill = GradientFill(0x10, {{0, 0xFFC02020}, {255, 0xFFF0F060}}, 1000, 200 + spread * 500, 700);
        fill.Spread = spread;
        cShapeBuilder bar(4);
        bar.Rectangle(200, 200 + spread * 500, 2800, 400, bar.Fill(fill));
        tags += bar.Tag(static_cast<uint16_t>(spread + 1), 200, 3000, 200, 2300) +
                Place(static_cast<uint16_t>(spread + 1), static_cast<uint16_t>(spread + 1), At(0, 0));
    }
    sTestFill rings = GradientFill(0x12, {{0, 0xFF2040C0}, {255, 0xFFFFFFFF}}, 1300, 1550, 400);
    rings.Spread = 2;
    cShapeBuilder disc(4);
    disc.Rectangle(200, 1700, 2800, 600, disc.Fill(rings));
    return StageMovie(tags + disc.Tag(4, 200, 3000, 1700, 2300) + Place(4, 4, At(0, 0)) + ShowFrame());
}

// A bitmap of 2 × 2 pixels shown 30 times its size: smoothed and held at
// its edges, smoothed and repeated, not smoothed, and smoothed turned.
std::string BitmapSmoothing()
{
    std::string tags = Lossless32Tag(1, 2, 2, {0xFFD02020, 0xFF2040D0, 0xFFF0F0F0, 0xFF20A040}, false);
    auto filled = [](uint16_t id, uint8_t type) {
        cShapeBuilder shape(3);
        shape.Rectangle(0, 0, 1200, 1200, shape.Fill(BitmapFill(1, 30, 0, 0, type)));
        return shape.Tag(id, 0, 1200, 0, 1200);
    };
    tags += filled(2, 0x41) + filled(3, 0x40) + filled(4, 0x43);
    return StageMovie(tags + Place(1, 2, At(100, 100)) + Place(2, 3, At(1600, 100)) + Place(3, 4, At(100, 1300)) +
                      Place(4, 2, sTestMatrix::Rotation(20, 0.8, 2100, 1250)) + ShowFrame());
}

// A frame script draws with the drawing methods: a filled star with an
// outline, a radial gradient in a circle of curves, and lines of each cap
// over them.
std::string DrawingMethods()
{
    auto draw = [](const char* method, std::vector<std::string> arguments) {
        return Discard(CallMethod(GetVar("this"), method, arguments));
    };
    auto to = [&](const char* method, int x, int y) { return draw(method, {PushInt(x), PushInt(y)}); };
    std::string star = draw("lineStyle", {PushInt(2), PushInt(0x202020)}) +
                       draw("beginFill", {PushInt(0xF0C020), PushInt(100)}) + to("moveTo", 40, 10);
    for (int i = 1; i <= 5; ++i) {
        double angle = -3.14159265358979 / 2 + i * 4 * 3.14159265358979 / 5;
        star += to("lineTo", 40 + static_cast<int>(std::lround(30 * std::cos(angle))),
                   40 + static_cast<int>(std::lround(30 * std::sin(angle))));
    }
    star += draw("endFill", {});
    std::string colors = PushInt(0x2040C0) + PushInt(0xFFFFFF) + PushInt(2) + Op(0x42);
    std::string alphas = PushInt(100) + PushInt(100) + PushInt(2) + Op(0x42);
    std::string ratios = PushInt(255) + PushInt(0) + PushInt(2) + Op(0x42);
    std::string box = PushString("matrixType") + PushString("box") + PushString("x") + PushInt(80) +
                      PushString("y") + PushInt(10) + PushString("w") + PushInt(60) + PushString("h") + PushInt(60) +
                      PushString("r") + PushInt(0) + PushInt(6) + Op(0x43);
    std::string disc = draw("lineStyle", {}) +
                       draw("beginGradientFill", {PushString("radial"), colors, alphas, ratios, box}) +
                       to("moveTo", 140, 40) +
                       draw("curveTo", {PushInt(140), PushInt(70), PushInt(110), PushInt(70)}) +
                       draw("curveTo", {PushInt(80), PushInt(70), PushInt(80), PushInt(40)}) +
                       draw("curveTo", {PushInt(80), PushInt(10), PushInt(110), PushInt(10)}) +
                       draw("curveTo", {PushInt(140), PushInt(10), PushInt(140), PushInt(40)}) + draw("endFill", {});
    std::string lines;
    const char* caps[] = {"round", "none", "square"};
    for (int i = 0; i < 3; ++i)
        lines += draw("lineStyle", {PushInt(8), PushInt(0xC03020 + i * 0x30), PushInt(100), PushBoolean(false),
                                    PushString("normal"), PushString(caps[i])}) +
                 to("moveTo", 20, 85 + i * 12) + to("lineTo", 140, 85 + i * 12);
    return StageMovie(DoAction(star + disc + lines) + ShowFrame());
}

// One shape of two style layers, both with lines: a square with a thick
// blue outline, then a disc with a black one and a half transparent bar
// with a red one. The disc and the bar cover the square's outline where
// they lie over it, and their own outlines lie over the square.
std::string StyleLayers()
{
    cShapeBuilder shape(3);
    shape.Rectangle(400, 400, 1600, 1400, shape.SolidFill(0xFF80C0F0), shape.Line(120, 0xFF1040A0));
    shape.NewStyles();
    uint32_t disc = shape.SolidFill(0xFFF0A020), outline = shape.Line(60, 0xFF000000);
    shape.Style(0, disc, outline).MoveTo(2600, 1300);
    shape.CurveTo(2600, 700, 2000, 700).CurveTo(1400, 700, 1400, 1300);
    shape.CurveTo(1400, 1900, 2000, 1900).CurveTo(2600, 1900, 2600, 1300);
    shape.Rectangle(200, 1500, 1100, 300, shape.SolidFill(0xC040A040), shape.Line(40, 0xFFD02020));
    return StageMovie(shape.Tag(1, 100, 2700, 300, 2000) + Place(1, 1, At(0, 0)) + ShowFrame());
}

}  // namespace

const std::vector<sReferenceCase> ReferenceCases = {
    {"shape_forms", ShapeForms, 1, 0, 0, {}, false, {}},
    {"hole", Hole, 1, 0, 0, {}, false, {}},
    {"curves", Curves, 1, 0, 0, {}, false, {}},
    {"line_widths", LineWidths, 1, 0, 0, {}, false, {}},
    {"transforms", Transforms, 1, 0, 0, {}, false, {}},
    {"color_transforms", ColorTransforms, 1, 0, 0, {}, false, {}},
    {"nested_sprites", NestedSprites, 1, 0, 0, {}, false, {}},
    {"mask", Mask, 1, 0, 0, {}, false, {}},
    {"nested_masks", NestedMasks, 1, 0, 0, {}, false, {}},
    {"morph", Morph, 1, 0, 0, {}, false, {}},
    {"bitmap_fills", BitmapFills, 1, 0, 0, {}, false, {}},
    {"gradients", Gradients, 1, 0, 0, {}, false, {}},
    {"letterbox_wide", Letterbox, 1, 240, 120, {}, false, {}},
    {"letterbox_tall", Letterbox, 1, 160, 200, {}, false, {}},
    {"larger_stage", Curves, 1, 200, 150, {}, false, {}},
    {"frame_script", FrameScript, 2, 0, 0, {}, false, {}},
    {"frame_script_jump", FrameScript, 2, 0, 0, {{"jump", "yes"}}, false, {}},
    {"seams", Seams, 1, 0, 0, {}, false, {}},
    {"caps_joins", CapsAndJoins, 1, 0, 0, {}, false, {}},
    {"gradient_spreads", GradientSpreads, 1, 0, 0, {}, false, {}},
    {"bitmap_smoothing", BitmapSmoothing, 1, 0, 0, {}, false, {}},
    {"drawing_methods", DrawingMethods, 1, 0, 0, {}, false, {}},
    {"field_alignments", FieldAlignments, 1, 0, 0, {}, false, {}},
    {"field_styles", FieldStyles, 1, 0, 0, {}, false, {}},
    {"device_font_fields", DeviceFontFields, 1, 0, 0, {}, true, {}},
    {"button_up", ButtonStates, 1, 0, 0, {}, false, {{10, 10, false}}},
    {"button_over", ButtonStates, 1, 0, 0, {}, false, {{80, 60, false}}},
    {"button_down", ButtonStates, 1, 0, 0, {}, false, {{80, 60, true}}},
    {"focused_field", FocusedField, 1, 0, 0, {}, false, {}},
    {"filters_low", [] { return FilterMovie(1); }, 1, 0, 0, {}, false, {}},
    {"filters_high", [] { return FilterMovie(3); }, 1, 0, 0, {}, false, {}},
    {"blend_modes", BlendModeMovie, 1, 0, 0, {}, false, {}},
    {"script_effects", ScriptEffectsMovie, 1, 0, 0, {}, false, {}},
    {"script_bitmap", ScriptBitmapMovie, 1, 0, 0, {}, false, {}},
    {"scaling_grid", ScalingGridMovie, 1, 0, 0, {}, false, {}},
    {"moving_mask", MovingMaskMovie, 2, 0, 0, {}, false, {}},
    {"turned_fields", TurnedFieldsMovie, 1, 0, 0, {}, true, {}},
    {"style_layers", StyleLayers, 1, 0, 0, {}, false, {}},
};

void PrintTo(const sReferenceCase& test, std::ostream* out)
{
    *out << test.Name;
}

// Shapes in motion: a star with a round hole, a ring with a dot drawn
// with a second set of styles, curved flowers, squares with square holes
// filled with a striped bitmap and waving lines, moved as motion tweens
// are: a placement per frame; the product's name above them in a font of
// its own.
#include <algorithm>
#include <cmath>
#include <vector>

#include "demo/maker/block_font.h"
#include "demo/maker/movie_parts.h"
#include "demo/maker/movies.h"
#include "demo/maker/script.h"
#include "demo/maker/status_strip.h"
#include "movie_writer/bitmap_writer.h"

namespace {

enum : uint16_t {
    StarShape = FirstMovieCharacter,
    RingShape,
    FlowerShape,
    SquareShape,
    WaveShape,
    TitleFont,
    Title,
    Stripes
};
enum : uint16_t { WaveDepth = 1, TitleDepth = 5, StarDepth = 10, SquareDepth = 20, RingDepth = 30, FlowerDepth = 40 };

const char TitleLetters[] = "AEILMNORTVX";

constexpr int Frames = 10 * FramesPerSecond;
constexpr int Squares = 6;

// The star's points and a round hole in its middle: the hole is drawn in
// the same direction with the fill on its other side.
std::string Star()
{
    cShapeBuilder shape(3);
    uint32_t gold = shape.SolidFill(0xFFFFC83C);
    uint32_t edge = shape.Line(60, 0xFFB85C10);
    AddPolygon(shape, StarOutline(5, 110, 48), 0, gold, edge);
    AddCircle(shape, 0, 0, 24, gold, 0, edge);
    return ShapeTag(shape, StarShape, 115);
}

// A ring of curves (shape version 2: colours without alpha) and a dot in
// its middle from a second set of styles.
std::string Ring()
{
    cShapeBuilder shape(2);
    uint32_t cyan = shape.SolidFill(0xFF38D0E0);
    uint32_t edge = shape.Line(40, 0xFF1070A0);
    AddCircle(shape, 0, 0, 70, 0, cyan, edge);
    AddCircle(shape, 0, 0, 42, cyan, 0, edge);
    shape.NewStyles();
    AddCircle(shape, 0, 0, 16, 0, shape.SolidFill(0xFFFFFFFF), 0);
    return ShapeTag(shape, RingShape, 72);
}

// Rounded petals: curves through the midpoints of a star's edges.
std::string Flower()
{
    cShapeBuilder shape(3);
    AddSmoothOutline(shape, StarOutline(8, 95, 50), 0, shape.SolidFill(0xC0FF5C8A), shape.Line(40, 0xE0FFFFFF));
    AddCircle(shape, 0, 0, 14, 0, shape.SolidFill(0xFFFFE070), 0);
    return ShapeTag(shape, FlowerShape, 100);
}

// A small bitmap of diagonal stripes in white and grey.
std::string StripesBitmap()
{
    constexpr int Side = 8;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            pixels.push_back((x + y) % Side < Side / 2 ? 0xFFFFFFFF : 0xFF9A9A9A);
    }
    return Lossless32Tag(Stripes, Side, Side, pixels, false);
}

// A square frame (shape version 1) filled with the stripes repeated, one
// and a half pixels to each of theirs; colour transforms tint it.
std::string Square()
{
    cShapeBuilder shape(1);
    uint32_t white = shape.Fill(BitmapFill(Stripes, 1.5, Twips(-30), Twips(-30)));
    AddPolygon(shape, {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}, 0, white, 0);
    AddPolygon(shape, {{-14, -14}, {14, -14}, {14, 14}, {-14, 14}}, white, 0, 0);
    return ShapeTag(shape, SquareShape, 31);
}

// A wavy line with round caps and joins (shape version 4), no fill.
std::string Wave()
{
    cShapeBuilder shape(4);
    sTestLine line;
    line.Width = 200;
    line.Color = 0xFF7CC4FF;
    shape.Style(0, 0, shape.Line(line)).MoveTo(Twips(-420), 0);
    for (int half = 0; half < 12; ++half) {
        double x = -420 + half * 70;
        shape.CurveTo(Twips(x + 35), Twips(half % 2 == 0 ? -90 : 90), Twips(x + 70), 0);
    }
    return ShapeTag(shape, WaveShape, 430);
}

std::string Frame(int frame)
{
    const double t = Seconds(frame), fade = Fading(frame, Frames), turn = 2 * Pi;
    std::string tags;
    for (int wave = 0; wave < 2; ++wave) {
        double sway = 8 * std::sin(turn * (t / 5 + wave * 0.5));
        sTestMatrix place = Stretched(400, 300 + (wave ? 70 : -70), sway, 1, 1 + 0.5 * wave);
        tags += Tween(frame, WaveDepth + wave, WaveShape, place, Tinted(wave ? 1 : 0.6, 0.8, 1, 0.35 * fade));
    }
    tags += Tween(frame, TitleDepth, Title, At(400, 48), Faded(0.8 * fade));
    double pulse = std::sin(turn * t / 2.5);
    tags += Tween(frame, StarDepth, StarShape, At(400, 270, 36 * t, 1 + 0.2 * pulse),
                  Lit(0.35 * std::max(pulse, 0.0), fade));
    for (int square = 0; square < Squares; ++square) {
        double angle = turn * (t / 8 + static_cast<double>(square) / Squares);
        double glow = 0.55 + 0.45 * std::sin(turn * (t / 2 + static_cast<double>(square) / Squares));
        sTestColorTransform tint = Tinted(0.5 + 0.5 * std::cos(angle), 0.5 + 0.5 * std::cos(angle + turn / 3),
                                          0.5 + 0.5 * std::cos(angle + 2 * turn / 3), glow * fade);
        tags += Tween(frame, SquareDepth + square, SquareShape,
                      At(400 + 250 * std::cos(angle), 270 + 185 * std::sin(angle), -90 * t, 0.8 + 0.4 * glow), tint);
    }
    double squash = std::sin(turn * t / 1.25);
    tags += Tween(frame, RingDepth, RingShape,
                  Stretched(400 - 270 * std::cos(turn * t / 5), 95, 0, 1 + 0.25 * squash, 1 - 0.25 * squash),
                  Faded(fade));
    for (int flower = 0; flower < 2; ++flower) {
        double side = flower == 0 ? -1 : 1;
        double bloom = std::clamp(t / 2 - flower * 0.5, 0.0, 1.0);
        sTestMatrix place = At(400 + side * 260, 420, side * 45 * t, 0.3 + 0.7 * bloom);
        tags += Tween(frame, FlowerDepth + flower, FlowerShape, place,
                      Tinted(1, flower ? 0.7 : 1, flower ? 1.3 : 1, bloom * fade));
    }
    return tags;
}

}  // namespace

std::string ShapesMovie()
{
    cTimeline movie;
    movie << StripesBitmap() << Star() << Ring() << Flower() << Square() << Wave() << BlockFont(TitleFont, TitleLetters)
          << BlockText(Title, TitleFont, TitleLetters, "VELMORANTIX", 26, 0xDCE8FF);
    return PlayFrames(movie, Frames, Frame, 0x0B1330);
}

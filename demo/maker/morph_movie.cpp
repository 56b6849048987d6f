// Morph and mask: a star that turns into a circle and back, two squares
// that become sparkles, and a spotlight (a mask layer) that wanders over a
// dim striped field and shows it in full colour inside.
#include <algorithm>
#include <cmath>

#include "demo/maker/movie_parts.h"
#include "demo/maker/movies.h"
#include "demo/maker/script.h"
#include "demo/maker/status_strip.h"

namespace {

enum : uint16_t { StripesShape = FirstMovieCharacter, SpotlightShape, StarMorph, SparkleMorph };
// The spotlight masks the depths above it up to MaskedDepth.
enum : uint16_t { DimDepth = 1, SpotlightDepth, BrightDepth, MaskedDepth, StarDepth = 10, SparkleDepth };

constexpr int Frames = 12 * FramesPerSecond;

// A closed outline of quadratic curves: from each corner over its control
// point to the next corner. Morph shapes pair the edges of their start and
// end one by one, so both ends are drawn alike.
void AddCurves(cShapeBuilder& shape, const tOutline& corners, const tOutline& controls, uint32_t fill, uint32_t line)
{
    shape.Style(0, fill, line).MoveTo(Twips(corners[0].X), Twips(corners[0].Y));
    for (size_t i = 0; i < corners.size(); ++i) {
        const sVertex& next = corners[(i + 1) % corners.size()];
        shape.CurveTo(Twips(controls[i].X), Twips(controls[i].Y), Twips(next.X), Twips(next.Y));
    }
}

// The midpoints of the edges, pulled towards the centre by pull (0: the
// edges stay straight).
tOutline EdgeMiddles(const tOutline& corners, double pull)
{
    tOutline middles;
    for (size_t i = 0; i < corners.size(); ++i) {
        const sVertex& from = corners[i];
        const sVertex& to = corners[(i + 1) % corners.size()];
        middles.push_back({(from.X + to.X) / 2 * (1 - pull), (from.Y + to.Y) / 2 * (1 - pull)});
    }
    return middles;
}

std::string Stripes()
{
    const uint32_t colors[] = {0xFFFF5C8A, 0xFFFFC83C, 0xFF38D0E0, 0xFF7CFF7C};
    cShapeBuilder shape(3);
    uint32_t fills[4];
    for (int i = 0; i < 4; ++i)
        fills[i] = shape.SolidFill(colors[i]);
    for (int stripe = 0; stripe < 24; ++stripe) {
        double left = -600 + stripe * 50;
        AddPolygon(shape, {{left, -600}, {left + 30, -600}, {left + 30, 600}, {left, 600}}, 0, fills[stripe % 4], 0);
    }
    return ShapeTag(shape, StripesShape, 850);
}

// The mask: a large round spot with a smaller one beside it.
std::string Spotlight()
{
    cShapeBuilder shape(3);
    uint32_t fill = shape.SolidFill(0xFFFFFFFF);
    AddCircle(shape, 0, 0, 120, 0, fill, 0);
    AddCircle(shape, 165, -60, 45, 0, fill, 0);
    return ShapeTag(shape, SpotlightShape, 215);
}

// Six points to a circle: the star's straight edges become arcs.
std::string StarToCircle()
{
    tOutline star = StarOutline(6, 150, 62);
    tOutline circle = CircleOutline(110, 12);
    // Each arc's control point: where the tangents at its ends meet.
    tOutline arcs;
    for (int i = 0; i < 12; ++i) {
        double angle = (i + 0.5) * Pi / 6, reach = 110 / std::cos(Pi / 12);
        arcs.push_back({reach * std::sin(angle), -reach * std::cos(angle)});
    }
    cShapeBuilder start(3), end(3);
    AddCurves(start, star, EdgeMiddles(star, 0), start.SolidFill(0xFFFF8C1A), start.Line(80, 0xFFFFFFFF));
    AddCurves(end, circle, arcs, end.SolidFill(0xFFFF3C8C), end.Line(160, 0xFF602080));
    return start.MorphTag(StarMorph, end, -Twips(160), Twips(160), -Twips(160), Twips(160));
}

// A square to a four-pointed sparkle with hollow sides (morph shape 2,
// lines with round joins).
std::string SquareToSparkle()
{
    tOutline square = {{0, -60}, {60, -60}, {60, 0}, {60, 60}, {0, 60}, {-60, 60}, {-60, 0}, {-60, -60}};
    tOutline sparkle = {{0, -95}, {16, -16}, {95, 0}, {16, 16}, {0, 95}, {-16, 16}, {-95, 0}, {-16, -16}};
    cShapeBuilder start(4), end(4);
    AddCurves(start, square, EdgeMiddles(square, 0), start.SolidFill(0xFF9A6CFF), start.Line(60, 0xFFE0D8FF));
    AddCurves(end, sparkle, EdgeMiddles(sparkle, 0.5), end.SolidFill(0xFFFFF0A0), end.Line(60, 0xFFFFFFFF));
    return start.MorphTag(SparkleMorph, end, -Twips(100), Twips(100), -Twips(100), Twips(100));
}

// A morph shape's placement: frame 0 puts it, later frames move it and set
// how far it has turned from its start (0) to its end (65535).
std::string MorphTween(int frame, uint16_t depth, uint16_t character, const sTestMatrix& matrix, double ratio,
                       double opacity)
{
    sTestPlacement place;
    place.Depth = depth;
    if (frame == 0)
        place.CharacterId = character;
    else
        place.Move = true;
    place.Matrix = matrix;
    place.Color = Faded(opacity);
    place.Ratio = static_cast<uint16_t>(std::lround(std::clamp(ratio, 0.0, 1.0) * 65535));
    return FullPlaceObject(place);
}

std::string Frame(int frame)
{
    const double t = Seconds(frame), fade = Fading(frame, Frames), turn = 2 * Pi;
    sTestMatrix field = At(400, 270, 25 + 4 * t, 1);
    std::string tags = Tween(frame, DimDepth, StripesShape, field, Tinted(0.22, 0.22, 0.3, fade));
    sTestMatrix spot = At(400 + 260 * std::sin(turn * t / 6), 250 + 150 * std::sin(turn * t / 4.3), -30 * t);
    if (frame == 0) {
        sTestPlacement mask;
        mask.Depth = SpotlightDepth;
        mask.CharacterId = SpotlightShape;
        mask.Matrix = spot;
        mask.ClipDepth = MaskedDepth;
        tags += FullPlaceObject(mask);
    } else {
        tags += Move(SpotlightDepth, spot);
    }
    tags += Tween(frame, BrightDepth, StripesShape, field, Faded(fade));
    // Smoothly there and back: three seconds each way.
    double star = 0.5 - 0.5 * std::cos(turn * t / 6);
    tags += MorphTween(frame, StarDepth, StarMorph, At(400, 270, 15 * t, 1), star, fade);
    for (int side = 0; side < 2; ++side) {
        double ratio = 0.5 - 0.5 * std::cos(turn * (t / 3 + side * 0.5));
        tags += MorphTween(frame, SparkleDepth + side, SparkleMorph,
                           At(side == 0 ? 130 : 670, 130, (side == 0 ? -45 : 45) * t, 0.8), ratio, fade);
    }
    return tags;
}

}  // namespace

std::string MorphMovie()
{
    cTimeline movie;
    movie << Stripes() << Spotlight() << StarToCircle() << SquareToSparkle();
    return PlayFrames(movie, Frames, Frame, 0x101018);
}

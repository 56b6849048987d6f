// Orbits: nested sprites, each with a timeline of its own. A moon sprite
// circles within a planet sprite; a system sprite carries three planets
// (tinted and scaled copies of the one planet) around the sun; the main
// timeline turns the sun's corona and sends a comet across with a fading
// trail of itself.
#include <cmath>

#include "demo/maker/movie_parts.h"
#include "demo/maker/music.h"
#include "demo/maker/movies.h"
#include "demo/maker/script.h"
#include "demo/maker/sky.h"
#include "demo/maker/status_strip.h"

namespace {

enum : uint16_t { SkyShape = FirstMovieCharacter, SunShape, CoronaShape, MoonShape, Moon, PlanetShape, Planet };
enum : uint16_t { OrbitsShape = FirstMovieCharacter + 10, System, CometShape };
enum : uint16_t { SkyDepth = 1, CoronaDepth, SunDepth, SystemDepth, CometDepth = 10 };

constexpr int Frames = 10 * FramesPerSecond;
constexpr int SystemFrames = 6 * FramesPerSecond, MoonFrames = 2 * FramesPerSecond;
constexpr int Planets = 3, TrailLength = 7;
constexpr double CentreX = 400, CentreY = 265, Flattening = 0.6;
constexpr double OrbitRadii[Planets] = {120, 190, 260};

std::string Sun()
{
    cShapeBuilder sun(3);
    AddCircle(sun, 0, 0, 55, 0, sun.SolidFill(0xFFFFD040), sun.Line(80, 0xFFFFF0A0));
    cShapeBuilder corona(3);
    AddSmoothOutline(corona, StarOutline(12, 95, 62), 0, corona.SolidFill(0xC0FF8A30), 0);
    return ShapeTag(sun, SunShape, 60) + ShapeTag(corona, CoronaShape, 96);
}

// A grey moon circling its planet's centre once in MoonFrames.
std::string MoonSprite()
{
    cShapeBuilder shape(3);
    AddCircle(shape, 0, 0, 6, 0, shape.SolidFill(0xFFD8D8E0), 0);
    cTimeline moon;
    for (int frame = 0; frame < MoonFrames; ++frame) {
        double angle = 2 * Pi * frame / MoonFrames;
        moon << Tween(frame, 1, MoonShape, At(34 * std::cos(angle), 34 * Flattening * std::sin(angle)), Faded(1));
        moon.EndFrame();
    }
    return ShapeTag(shape, MoonShape, 7) + moon.Sprite(Moon);
}

// A white planet with a light spot (tinted per copy) and its moon.
std::string PlanetSprite()
{
    cShapeBuilder shape(3);
    AddCircle(shape, 0, 0, 18, 0, shape.SolidFill(0xFFB4B4B4), 0);
    AddCircle(shape, -6, -6, 7, 0, shape.SolidFill(0x90FFFFFF), 0);
    cTimeline planet;
    planet << Put(1, PlanetShape, At(0, 0)) << Put(2, Moon, At(0, 0), "moon");
    planet.EndFrame();
    return ShapeTag(shape, PlanetShape, 19) + planet.Sprite(Planet);
}

// The orbits as faint ellipses, and the planets going round them: the
// inner one three times, the outer one once in SystemFrames. Each planet
// is turned its own way, so that its moon circles on a tilted path.
std::string SystemSprite()
{
    cShapeBuilder orbits(3);
    uint32_t line = orbits.Line(30, 0x40FFFFFF);
    for (double radius : OrbitRadii)
        AddPolygon(orbits, EllipseOutline(radius, radius * Flattening, 96), 0, 0, line);
    const sTestColorTransform tints[Planets] = {Tinted(0.55, 0.85, 1), Tinted(1, 0.55, 0.45), Tinted(0.6, 1, 0.6)};
    const double scales[Planets] = {0.7, 1, 1.3};
    const double starts[Planets] = {0, 2.5, 4.4};  // angles in radians, apart all the time
    cTimeline system;
    system << Put(1, OrbitsShape, At(0, 0));
    for (int frame = 0; frame < SystemFrames; ++frame) {
        for (int planet = 0; planet < Planets; ++planet) {
            double angle = 2 * Pi * (Planets - planet) * frame / SystemFrames + starts[planet];
            double x = OrbitRadii[planet] * std::cos(angle), y = OrbitRadii[planet] * Flattening * std::sin(angle);
            sTestMatrix place = At(x, y, planet * 70, scales[planet]);
            system << Tween(frame, static_cast<uint16_t>(2 + planet), Planet, place, tints[planet]);
        }
        system.EndFrame();
    }
    return orbits.Tag(OrbitsShape, -Twips(265), Twips(265), -Twips(160), Twips(160)) + system.Sprite(System);
}

std::string Comet()
{
    cShapeBuilder shape(3);
    AddCircle(shape, 0, 0, 16, 0, shape.SolidFill(0x4080E0FF), 0);
    AddCircle(shape, 0, 0, 7, 0, shape.SolidFill(0xFFFFFFFF), 0);
    return ShapeTag(shape, CometShape, 17);
}

// Where the comet is at t seconds: across the sky on a shallow arc from
// 1.5 s to 6.5 s, off the stage before and after.
sVertex CometAt(double t)
{
    double along = (t - 1.5) / 5;
    if (along < 0 || along > 1)
        return {-100, -100};
    return {-60 + 920 * along, 60 + 260 * (along - 0.5) * (along - 0.5)};
}

std::string Frame(int frame)
{
    const double t = Seconds(frame), fade = Fading(frame, Frames);
    std::string tags = Tween(frame, SkyDepth, SkyShape, At(0, 0), Faded(fade));
    tags += Tween(frame, CoronaDepth, CoronaShape, At(CentreX, CentreY, 20 * t, 1 + 0.08 * std::sin(2 * Pi * t)),
                  Faded(fade));
    tags += Tween(frame, SunDepth, SunShape, At(CentreX, CentreY), Faded(fade));
    tags += Tween(frame, SystemDepth, System, At(CentreX, CentreY), Faded(fade));
    for (int ghost = TrailLength - 1; ghost >= 0; --ghost) {
        sVertex at = CometAt(t - ghost * 0.06);
        tags += Tween(frame, static_cast<uint16_t>(CometDepth + TrailLength - ghost), CometShape,
                      At(at.X, at.Y, 0, 1 - ghost * 0.1), Faded(fade * (1 - ghost / double(TrailLength))));
    }
    return tags;
}

}  // namespace

std::string OrbitsMovie()
{
    cTimeline movie;
    movie << StarFieldShape(SkyShape) << Sun() << MoonSprite() << PlanetSprite() << SystemSprite() << Comet()
          << MusicHead();
    auto withMusic = [](int frame) {
        return Frame(frame) + MusicBlock(frame, Frames) + (frame == 0 ? MusicSwitch() : "");
    };
    return PlayFrames(movie, Frames, withMusic, 0x05060F);
}

// The ship: a one-frame movie whose ship sprite flies by its own clip
// events. While "SS_Interactive" is "0" it flies a circle by itself and a
// pulsing space-bar key invites the viewer to take over; once the space key
// has made the screen saver interactive ("SS_Interactive" "1") the arrow
// keys turn it and give or take thrust. Exhaust puffs are copies of one
// sprite made with duplicateMovieClip, and the movie tells the screen
// saver to move on after thirty seconds.
#include <cmath>

#include "demo/maker/movie_parts.h"
#include "demo/maker/movies.h"
#include "demo/maker/script.h"
#include "demo/maker/sky.h"
#include "demo/maker/status_strip.h"
#include "movie_writer/swf_writer.h"

namespace {

using S = sScript;

enum : uint16_t { SkyShape = FirstMovieCharacter, PlanetShape, HullShape, FlameShape, Flame, Ship, PuffShape, Puff };
enum : uint16_t { KeyCapShape = FirstMovieCharacter + 10, SpaceHint, ArrowsShape, ArrowsHint, FrameShape, ModeFrame };
enum : uint16_t { SkyDepth = 1, PlanetDepth, PuffDepth = 40, ShipDepth = 100 };
enum : uint16_t { ModeDepth = 110, SpaceDepth, ArrowsDepth };

constexpr int QuitFrame = 30 * FramesPerSecond;
constexpr int Puffs = 16, PuffFrames = 16, PuffEvery = 3;
// Flying by itself: a circle of 180 pixels' radius in six seconds.
constexpr double TurnPerFrame = 360.0 / (6 * FramesPerSecond);
constexpr double CircleSpeed = 2 * Pi * 180 / (6 * FramesPerSecond);
constexpr int LeftKey = 37, UpKey = 38, RightKey = 39, DownKey = 40;  // Windows virtual-key codes
constexpr uint32_t LoadEvent = 0x01, EnterFrameEvent = 0x02;          // clip event flags

// A violet planet with a ring around it: the ring is an ellipse with an
// elliptic hole.
std::string RingedPlanet()
{
    cShapeBuilder shape(3);
    AddCircle(shape, 0, 0, 46, 0, shape.SolidFill(0xFF7A5CC8), 0);
    uint32_t ring = shape.SolidFill(0xB0E8C890);
    AddPolygon(shape, EllipseOutline(88, 22, 96), 0, ring, 0);
    AddPolygon(shape, EllipseOutline(62, 13, 96), ring, 0, 0);
    return ShapeTag(shape, PlanetShape, 90);
}

std::string ShipSprites()
{
    cShapeBuilder hull(3);
    AddPolygon(hull, Placed(ShipOutline(), 24, 0, 0), 0, hull.SolidFill(0xFFDDE3EE), hull.Line(30, 0xFF5A6478));
    uint32_t red = hull.SolidFill(0xFFE04848);
    AddPolygon(hull, {{9, 6}, {16, 14}, {15, 19}, {8, 12}}, 0, red, 0);
    AddPolygon(hull, {{-9, 6}, {-8, 12}, {-15, 19}, {-16, 14}}, 0, red, 0);
    AddCircle(hull, 0, -6, 4.5, 0, hull.SolidFill(0xFF3A8CFF), 0);

    cShapeBuilder flame(3);
    AddSmoothOutline(flame, {{-8, -2}, {8, -2}, {0, 30}}, 0, flame.SolidFill(0xE0FF9030), 0);
    AddSmoothOutline(flame, {{-4, -2}, {4, -2}, {0, 16}}, 0, flame.SolidFill(0xFFFFE070), 0);
    // A flicker of four frames.
    cTimeline flicker;
    const double lengths[] = {0.8, 1.25, 1, 1.4};
    for (int frame = 0; frame < 4; ++frame) {
        flicker << Tween(frame, 1, FlameShape, Stretched(0, 0, 0, 1, lengths[frame]), Faded(1));
        flicker.EndFrame();
    }
    cTimeline ship;
    ship << Put(1, Flame, At(0, 16), "flame") << Put(2, HullShape, At(0, 0));
    ship.EndFrame();
    return ShapeTag(hull, HullShape, 25) + ShapeTag(flame, FlameShape, 31) + flicker.Sprite(Flame) + ship.Sprite(Ship);
}

// A puff of exhaust that grows, cools and fades, then stays invisible.
std::string PuffSprite()
{
    cShapeBuilder shape(3);
    AddCircle(shape, 0, 0, 6, 0, shape.SolidFill(0xFFFFE0A0), 0);
    cTimeline puff;
    for (int frame = 0; frame < PuffFrames; ++frame) {
        double age = static_cast<double>(frame) / (PuffFrames - 1);
        puff << Tween(frame, 1, PuffShape, At(0, 0, 0, 0.8 + 1.4 * age),
                      Tinted(1 - 0.4 * age, 1 - 0.5 * age, 1, 0.85 * (1 - age * age)));
        if (frame == PuffFrames - 1)
            puff << DoAction(S::Stop());
        puff.EndFrame();
    }
    return ShapeTag(shape, PuffShape, 7) + puff.Sprite(Puff);
}

// The hints at the bottom: a space bar key that pulses while the ship
// flies by itself, arrow keys while it is steered, and a green frame
// around the stage in interactive mode.
std::string Hints()
{
    cShapeBuilder key(3);
    uint32_t edge = key.Line(40, 0xE0FFFFFF);
    AddRoundedBox(key, -80, -16, 160, 32, 7, 0, key.SolidFill(0x30FFFFFF), edge);
    key.Style(0, 0, edge).MoveTo(Twips(-30), Twips(-2)).LineTo(Twips(-30), Twips(5)).LineTo(Twips(30), Twips(5))
        .LineTo(Twips(30), Twips(-2));
    cTimeline pulse;
    for (int frame = 0; frame < 2 * FramesPerSecond; ++frame) {
        double glow = 0.5 + 0.5 * std::cos(2 * Pi * frame / (2 * FramesPerSecond));
        pulse << Tween(frame, 1, KeyCapShape, At(0, 0, 0, 1 + 0.06 * glow), Lit(0.2 * glow, 0.45 + 0.55 * glow));
        pulse.EndFrame();
    }

    cShapeBuilder arrows(3);
    uint32_t cap = arrows.SolidFill(0x30FFFFFF), line = arrows.Line(30, 0xE0FFFFFF), tip = arrows.SolidFill(0xE0FFFFFF);
    const sVertex places[4] = {{-32, 16}, {0, -16}, {32, 16}, {0, 16}};  // left, up, right, down
    for (int arrow = 0; arrow < 4; ++arrow) {
        AddRoundedBox(arrows, places[arrow].X - 13, places[arrow].Y - 13, 26, 26, 4, 0, cap, line);
        tOutline triangle;
        for (const sVertex& corner : tOutline{{0, -6}, {6, 4}, {-6, 4}}) {
            double turn = (arrow - 1) * Pi / 2;  // the up arrow unturned
            triangle.push_back({places[arrow].X + corner.X * std::cos(turn) - corner.Y * std::sin(turn),
                                places[arrow].Y + corner.X * std::sin(turn) + corner.Y * std::cos(turn)});
        }
        AddPolygon(arrows, triangle, 0, tip, 0);
    }

    cShapeBuilder frame(3);
    AddPolygon(frame, BoxOutline(6, 6, StageWidth - 12, 528), 0, 0, frame.Line(80, 0xC040FF70));

    return ShapeTag(key, KeyCapShape, 90) + pulse.Sprite(SpaceHint) + ShapeTag(arrows, ArrowsShape, 50) +
           ClipOf(ArrowsHint, ArrowsShape) + frame.Tag(FrameShape, 0, Twips(StageWidth), 0, Twips(540)) +
           ClipOf(ModeFrame, FrameShape);
}

// name is kept within low and high by wrapping around.
std::string Wrap(const std::string& name, double low, double high)
{
    return S::If(S::Less(GetVar(name), S::Number(low)), S::Increase(name, S::Number(high - low))) +
           S::If(S::Greater(GetVar(name), S::Number(high)), S::Increase(name, S::Number(low - high)));
}

// interactive = (_root.SS_Interactive == "1"), and the hints that go with it.
std::string ReadMode()
{
    return SetVar("interactive", S::Equals(GetVar("_root.SS_Interactive"), PushString("1"))) +
           SetVar("_root.spaceHint._visible", S::Not(GetVar("interactive"))) +
           SetVar("_root.arrowsHint._visible", GetVar("interactive")) +
           SetVar("_root.modeFrame._visible", GetVar("interactive"));
}

std::string PlaceShip()
{
    return SetVar("this._x", GetVar("px")) + SetVar("this._y", GetVar("py")) +
           SetVar("this._rotation", GetVar("heading"));
}

// The ship's load event: at the circle's right-hand point, heading down.
std::string StartScript()
{
    return SetVar("px", PushInt(400 + 180)) + SetVar("py", PushInt(265)) + SetVar("heading", PushInt(180)) +
           SetVar("speed", S::Number(CircleSpeed)) + SetVar("frames", PushInt(0)) + SetVar("puffs", PushInt(0)) +
           SetVar("steering", PushBoolean(false)) + ReadMode() + PlaceShip();
}

std::string SteerScript()
{
    return S::If(S::IsKeyDown(LeftKey), S::Increase("heading", PushInt(-6))) +
           S::If(S::IsKeyDown(RightKey), S::Increase("heading", PushInt(6))) +
           S::If(S::IsKeyDown(UpKey), S::Increase("speed", S::Number(0.5))) +
           S::If(S::IsKeyDown(DownKey), S::Increase("speed", S::Number(-0.5))) +
           SetVar("speed", S::Multiply(GetVar("speed"), S::Number(0.97)));
}

// A puff at the ship's tail every few frames while the flame burns; the
// copies take turns on Puffs depths, each new one replacing the oldest.
std::string PuffScript()
{
    std::string puff =
        SetVar("puffs", S::Modulo(S::Add(GetVar("puffs"), PushInt(1)), PushInt(Puffs))) +
        SetVar("made", S::Method(GetVar("_root.puff"), "duplicateMovieClip",
                                 {S::Add(PushString("puff"), GetVar("puffs")),
                                  S::Add(PushInt(PuffDepth + 1), GetVar("puffs"))})) +
        SetMember(GetVar("made"), "_x",
                  S::Subtract(GetVar("px"), S::Multiply(S::Number(22), S::MathCall("sin", {GetVar("radians")})))) +
        SetMember(GetVar("made"), "_y",
                  S::Add(GetVar("py"), S::Multiply(S::Number(22), S::MathCall("cos", {GetVar("radians")}))));
    return S::If(S::And(GetVar("flame._visible"),
                        S::Equals(S::Modulo(GetVar("frames"), PushInt(PuffEvery)), PushInt(0))),
                 puff);
}

// One step along the heading, clockwise from straight up: x grows with its
// sine, y (downwards) shrinks with its cosine.
std::string MoveAhead()
{
    auto step = [](const char* function) {
        return S::Multiply(GetVar("speed"), S::MathCall(function, {GetVar("radians")}));
    };
    return SetVar("radians", S::Multiply(GetVar("heading"), S::Number(Pi / 180))) + S::Increase("px", step("sin")) +
           SetVar("py", S::Subtract(GetVar("py"), step("cos")));
}

// The ship's enterFrame event.
std::string FlyScript()
{
    std::string takeOver = Trace(PushString("ship: interactive mode, steer with the arrow keys"));
    std::string quit = Trace(PushString("ship: thirty seconds are over")) + S::Quit();
    return S::Increase("frames", PushInt(1)) + S::If(S::Equals(GetVar("frames"), PushInt(QuitFrame)), quit) +
           ReadMode() + S::If(S::And(GetVar("interactive"), S::Not(GetVar("steering"))), takeOver) +
           SetVar("steering", GetVar("interactive")) +
           S::IfElse(GetVar("interactive"), SteerScript(),
                     S::Increase("heading", S::Number(TurnPerFrame)) + SetVar("speed", S::Number(CircleSpeed))) +
           MoveAhead() + Wrap("px", -30, StageWidth + 30) + Wrap("py", -30, 560) + PlaceShip() +
           SetVar("flame._visible", S::Or(S::Not(GetVar("interactive")), S::IsKeyDown(UpKey))) + PuffScript();
}

}  // namespace

std::string ShipMovie()
{
    cTimeline movie;
    movie << StarFieldShape(SkyShape) << RingedPlanet() << ShipSprites() << PuffSprite() << Hints();
    movie << Put(SkyDepth, SkyShape, At(0, 0)) << Put(PlanetDepth, PlanetShape, At(650, 130, -18));
    movie << Put(PuffDepth, Puff, At(-100, -100), "puff");
    movie << PlaceObject2WithEvents(ShipDepth, Ship, "ship",
                                    {{LoadEvent, StartScript()}, {EnterFrameEvent, FlyScript()}}, MovieVersion);
    movie << Put(ModeDepth, ModeFrame, At(0, 0), "modeFrame") << Put(SpaceDepth, SpaceHint, At(400, 505), "spaceHint")
          << Put(ArrowsDepth, ArrowsHint, At(400, 497), "arrowsHint");
    movie << StatusStrip() << DoAction(S::Stop());
    movie.EndFrame();
    return movie.MovieFile(0x05060F);
}

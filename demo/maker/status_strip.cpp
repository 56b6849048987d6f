#include "demo/maker/status_strip.h"

#include "demo/maker/movie_parts.h"
#include "demo/maker/script.h"
#include "movie_writer/text_writer.h"

const char* const SaverVariables[8] = {"SS_Year",  "SS_Month", "SS_Day",   "SS_RunCount",
                                       "SS_Sound", "SS_Sound3", "SS_Music", "SS_Interactive"};

namespace {

using S = sScript;

enum : uint16_t { PanelShape = 1, DotShape, Dot, TrackShape, MonthUnitShape, MonthBar, DayUnitShape, DayBar };
enum : uint16_t { DiscShape = 9, Disc, Lamp, IconShape, ClockFont, ClockField, ClockSprite };

constexpr int MaxDots = 16;
constexpr double DotSpacing = 16, MonthWidth = 12, DayWidth = 5;
constexpr double DotsLeft = 32, GaugesLeft = 300, MonthTop = 552, DayTop = 572, GaugeHeight = 8, Middle = 566;
constexpr double LampLefts[3] = {560, 650, 740};
constexpr double ClockLeft = 462, ClockTop = 556;

std::string FilledShape(uint16_t id, const std::vector<tOutline>& outlines, uint32_t argb, double radius)
{
    cShapeBuilder shape;
    uint32_t fill = shape.SolidFill(argb);
    for (const tOutline& outline : outlines)
        AddPolygon(shape, outline, 0, fill, 0);
    return ShapeTag(shape, id, radius);
}

std::string Panel()
{
    cShapeBuilder shape;
    AddRoundedBox(shape, 10, 542, 780, 48, 8, 0, shape.SolidFill(0x99000000), shape.Line(20, 0x50FFFFFF));
    return ShapeTag(shape, PanelShape, StageWidth);
}

// The empty cells of the two gauges: 12 months and 31 days.
std::string Tracks()
{
    std::vector<tOutline> cells;
    for (int month = 0; month < 12; ++month)
        cells.push_back(BoxOutline(GaugesLeft + month * MonthWidth, MonthTop, MonthWidth - 1, GaugeHeight));
    for (int day = 0; day < 31; ++day)
        cells.push_back(BoxOutline(GaugesLeft + day * DayWidth, DayTop, DayWidth - 1, GaugeHeight));
    return FilledShape(TrackShape, cells, 0x40FFFFFF, StageWidth);
}

// A bar of one unit's width whose clip the script stretches.
std::string Bar(uint16_t shapeId, uint16_t spriteId, double unit, uint32_t argb)
{
    return FilledShape(shapeId, {BoxOutline(0, 0, unit, GaugeHeight)}, argb, 2 * unit + GaugeHeight) +
           ClipOf(spriteId, shapeId);
}

std::string DotSprite()
{
    cShapeBuilder shape;
    AddCircle(shape, 0, 0, 5, 0, shape.SolidFill(0xFFFFFFFF), 0);
    return ShapeTag(shape, DotShape, 6) + ClipOf(Dot, DotShape);
}

// A lamp: a white disc three times, tinted red, amber and green, each a
// clip of its own that the script shows or hides.
std::string LampSprite()
{
    cShapeBuilder shape;
    AddCircle(shape, 0, 0, 7, 0, shape.SolidFill(0xFFFFFFFF), shape.Line(30, 0xFF303030));
    cTimeline lamp;
    lamp << Put(1, Disc, At(0, 0), Tinted(1, 0.22, 0.18), "red") << Put(2, Disc, At(0, 0), Tinted(1, 0.72, 0.1), "amber")
         << Put(3, Disc, At(0, 0), Tinted(0.2, 0.85, 0.3), "green");
    lamp.EndFrame();
    return ShapeTag(shape, DiscShape, 9) + ClipOf(Disc, DiscShape) + lamp.Sprite(Lamp);
}

tOutline Speaker(double x)
{
    return Placed({{-7, -3}, {-3, -3}, {2, -8}, {2, 8}, {-3, 3}, {-7, 3}}, 1, x, Middle);
}

std::string Icons()
{
    std::vector<tOutline> icons = {Speaker(LampLefts[0] - 22), Speaker(LampLefts[1] - 30)};
    for (int step = 0; step < 3; ++step)
        icons.push_back(BoxOutline(LampLefts[1] - 24 + 4 * step, Middle + 6 - 4 * (step + 1), 2.5, 4 * (step + 1)));
    double note = LampLefts[2] - 22;
    icons.push_back(Placed(CircleOutline(3.5, 16), 1, note - 2, Middle + 5));
    icons.push_back(BoxOutline(note + 0.2, Middle - 9, 1.3, 14));
    icons.push_back(Placed({{1.5, -9}, {7, -5}, {7, -2}, {1.5, -6}}, 1, note, Middle));
    return FilledShape(IconShape, icons, 0xD0FFFFFF, StageWidth);
}

// name = Number(variable) held within 0 and highest; a missing or
// unreadable variable gives 0.
std::string ReadNumber(const std::string& name, const std::string& variable, int highest)
{
    return SetVar(name, S::ToNumber(GetVar(variable))) +
           S::If(S::Not(S::Greater(GetVar(name), PushInt(0))), SetVar(name, PushInt(0))) +
           S::If(S::Greater(GetVar(name), PushInt(highest)), SetVar(name, PushInt(highest)));
}

// function showStatusLamp(lamp, value): one of the lamp's three discs shows.
std::string LampFunction()
{
    auto valueIs = [](const char* text) { return S::Equals(GetVar("value"), PushString(text)); };
    auto show = [](const char* disc, const std::string& visible) {
        return SetMember(GetMember(GetVar("lamp"), disc), "_visible", visible);
    };
    return Function("showStatusLamp", {"lamp", "value"},
                    show("green", valueIs("0")) + show("red", valueIs("2")) +
                        show("amber", S::Not(S::Or(valueIs("0"), valueIs("2")))));
}

// One more dot per movie played before this one: copies of the first dot,
// each one spacing further right.
std::string DotsScript()
{
    std::string copy =
        SetVar("statusDot", S::Method(GetVar("runDot"), "duplicateMovieClip",
                                      {S::Add(PushString("runDot"), GetVar("statusIndex")),
                                       S::Add(PushInt(StatusDepth + 100), GetVar("statusIndex"))})) +
        SetMember(GetVar("statusDot"), "_x",
                  S::Add(S::Number(DotsLeft), S::Multiply(GetVar("statusIndex"), S::Number(DotSpacing))));
    return ReadNumber("statusDots", "SS_RunCount", MaxDots - 1) + SetVar("statusIndex", PushInt(1)) +
           S::While(S::Greater(S::Add(GetVar("statusDots"), PushInt(1)), GetVar("statusIndex")),
                    copy + S::Increase("statusIndex", PushInt(1)));
}

// A number of two digits: the last two of 100 + number.
std::string TwoDigits(const std::string& number)
{
    return S::Method(S::Add(PushString(""), S::Add(number, PushInt(100))), "substr", {PushInt(1)});
}

// The time of day in a field of the system's sans-serif face: a sprite
// whose two frames each set the variable the field shows, "hh:mm:ss".
std::string Clock()
{
    sFontLayout sans;
    sans.Name = "_sans";
    sTestEditText field;
    field.Id = ClockField;
    field.Right = 90 * 20;
    field.Bottom = 22 * 20;
    field.Font = ClockFont;
    field.Height = 14 * 20;
    field.Color = 0xFFFFFFFF;
    field.ReadOnly = true;
    field.NoSelect = true;
    field.Variable = "statusClock";
    auto part = [](const char* method) { return TwoDigits(S::Method(GetVar("clockNow"), method, {})); };
    std::string update = SetVar("clockNow", NewObject("Date", {})) +
                         SetVar("_root.statusClock", S::Add(S::Add(S::Add(part("getHours"), PushString(":")),
                                                                   S::Add(part("getMinutes"), PushString(":"))),
                                                            part("getSeconds")));
    return DefineLaidOutFont(ClockFont, {}, sans) + DefineEditText(field) +
           DefineSprite(ClockSprite, 2, DoAction(update) + ShowFrame() + DoAction(update) + ShowFrame());
}

std::string StatusScript()
{
    std::string script;
    for (const char* variable : SaverVariables)
        script += Trace(S::Add(PushString(std::string(variable) + "="), GetVar(variable)));
    script += DotsScript();
    script += ReadNumber("statusMonth", "SS_Month", 12) +
              SetVar("monthBar._xscale", S::Multiply(GetVar("statusMonth"), PushInt(100)));
    script += ReadNumber("statusDay", "SS_Day", 31) +
              SetVar("dayBar._xscale", S::Multiply(GetVar("statusDay"), PushInt(100)));
    script += LampFunction();
    const char* const lamps[3][2] = {{"soundLamp", "SS_Sound"}, {"sound3Lamp", "SS_Sound3"}, {"musicLamp", "SS_Music"}};
    for (const auto& lamp : lamps)
        script += S::Discard(CallFunction("showStatusLamp", {GetVar(lamp[0]), GetVar(lamp[1])}));
    return DoAction(script);
}

}  // namespace

std::string StatusStrip()
{
    std::string tags = Panel() + Tracks() + Bar(MonthUnitShape, MonthBar, MonthWidth, 0xD07CC4FF) +
                       Bar(DayUnitShape, DayBar, DayWidth, 0xD0FFB870) + DotSprite() + LampSprite() + Icons() +
                       Clock();
    uint16_t depth = StatusDepth;
    tags += Put(depth++, PanelShape, At(0, 0));
    tags += Put(depth++, TrackShape, At(0, 0));
    tags += Put(depth++, MonthBar, At(GaugesLeft, MonthTop), "monthBar");
    tags += Put(depth++, DayBar, At(GaugesLeft, DayTop), "dayBar");
    tags += Put(depth++, IconShape, At(0, 0));
    tags += Put(depth++, Lamp, At(LampLefts[0], Middle), "soundLamp");
    tags += Put(depth++, Lamp, At(LampLefts[1], Middle), "sound3Lamp");
    tags += Put(depth++, Lamp, At(LampLefts[2], Middle), "musicLamp");
    tags += Put(depth++, Dot, At(DotsLeft, Middle), "runDot");
    tags += Put(depth++, ClockField, At(ClockLeft, ClockTop));
    tags += Put(depth++, ClockSprite, At(0, 0));
    return tags + StatusScript();
}

std::string PlayFrames(cTimeline& movie, int frames, const std::function<std::string(int)>& frame,
                       uint32_t background)
{
    for (int index = 0; index < frames; ++index) {
        movie << frame(index);
        if (index == 0)
            movie << StatusStrip();
        if (index == frames - 1)
            movie << DoAction(sScript::Stop() + sScript::Quit());
        movie.EndFrame();
    }
    return movie.MovieFile(background);
}

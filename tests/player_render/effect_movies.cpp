#include "tests/player_render/effect_movies.h"

#include <optional>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/filter_writer.h"
#include "movie_writer/script_expressions.h"
#include "tests/player_render/test_movies.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr uint16_t DiscSprite = 2;

// Sprite 2: an orange disc of radius 13 pixels (shape 1) with a blue
// square on it (shape 9), around 0, 0.
std::string Disc()
{
    cShapeBuilder disc;
    disc.Style(0, disc.SolidFill(0xFFE07020), 0);
    Circle(disc, 0, 0, 260);
    return disc.Tag(1, -260, 260, -260, 260) + RectangleShape(9, -100, -100, 200, 200, 0xFF2050C0) +
           Sprite(DiscSprite, Place(1, 1, At(0, 0)) + Place(2, 9, At(0, 0)));
}

std::string PlaceWith(uint16_t depth, uint16_t id, int32_t x, int32_t y, const std::string& filters,
                      std::optional<uint8_t> blendMode = std::nullopt, const std::string& name = "")
{
    sTestPlacement place;
    place.Depth = depth;
    place.CharacterId = id;
    place.Matrix = At(x, y);
    place.Filters = filters;
    place.BlendMode = blendMode;
    place.Name = name;
    return FullPlaceObject(place);
}

// A stage-wide picture: a horizontal gradient from black through red to
// white, and a band of green to transparent across its middle.
std::string GradientPicture(uint16_t id, uint16_t bandId)
{
    cShapeBuilder picture(4);
    picture.Rectangle(0, 0, StageWidth, StageHeight,
                      picture.Fill(GradientFill(0x10, {{0, 0xFF000000}, {128, 0xFFD03030}, {255, 0xFFFFFFFF}}, 0,
                                                -StageWidth / 2 + StageHeight / 2, StageWidth)));
    cShapeBuilder band(4);
    band.Rectangle(0, 900, StageWidth, 600,
                   band.Fill(GradientFill(0x10, {{0, 0xFF20C040}, {255, 0x0020C040}}, 0, 1200 - StageWidth / 2,
                                          StageWidth)));
    return picture.Tag(id, 0, StageWidth, 0, StageHeight) + band.Tag(bandId, 0, StageWidth, 900, 1500);
}

}  // namespace

std::string FilterMovie(int passes)
{
    using FilterRecord::sLight;
    const std::string filters[] = {
        BlurFilter(6, passes),
        ShadowFilter(true, 0xC0000000, sLight{6, Pi / 4, 5, 1}, passes),
        ShadowFilter(false, 0xFF20C0FF, sLight{8, 0, 0, 2}, passes),
        BevelFilter(0xFFFFFFFF, 0xFF000000, sLight{4, Pi / 4, 3, 1}, passes),
        GradientFilter(false, {0x00FFFFFF, 0xFFFFFF00, 0xFFFF0000}, {0, 128, 255}, sLight{10, 0, 0, 2}, passes),
        GradientFilter(true, {0xFFFFFFFF, 0x00808080, 0xFF000000}, {0, 128, 255}, sLight{4, Pi / 4, 3, 1}, passes,
                       true),
        ColorMatrixFilter({0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0, 0, 0, 1, 0}),
        ConvolutionFilter(3, 3, {-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 0, 0, true, true),
    };
    std::string tags = Disc();
    for (int i = 0; i < 8; ++i)
        tags += PlaceWith(static_cast<uint16_t>(i + 1), DiscSprite, 400 + 800 * (i % 4), 600 + 1200 * (i / 4),
                          FilterList({filters[i]}));
    return StageMovie(tags + ShowFrame());
}

std::string BlendModeMovie()
{
    std::string tags = GradientPicture(1, 2) + RectangleShape(3, -240, -240, 480, 480, 0xFF3080E0) +
                       RectangleShape(4, -300, -300, 600, 600, 0xFFF0D020) + Sprite(5, Place(1, 3, At(0, 0)));
    tags += Place(1, 1, At(0, 0)) + Place(2, 2, At(0, 0));
    for (int mode = 1; mode <= 14; ++mode) {
        int32_t x = 320 + 640 * ((mode - 1) % 5), y = 400 + 800 * ((mode - 1) / 5);
        uint16_t depth = static_cast<uint16_t>(mode + 2);
        if (mode != 11 && mode != 12) {
            tags += PlaceWith(depth, 5, x, y, "", static_cast<uint8_t>(mode));
            continue;
        }
        // A square that the mode cuts, both in a clip drawn as a layer.
        uint16_t holder = static_cast<uint16_t>(10 + mode);
        sTestPlacement cutter;
        cutter.Depth = 2;
        cutter.CharacterId = 5;
        cutter.Matrix = Scaled(1, 0.5, 120, 120);
        cutter.BlendMode = static_cast<uint8_t>(mode);
        tags = tags + Sprite(holder, Place(1, 4, At(0, 0)) + FullPlaceObject(cutter)) +
               PlaceWith(depth, holder, x, y, "", 2);
    }
    return StageMovie(tags + ShowFrame());
}

std::string ScriptEffectsMovie()
{
    auto clip = [](const char* name) { return GetVar(name); };
    auto filter = [](const char* name, std::vector<std::string> arguments) {
        return NewMethod(GetMember(GetVar("flash"), "filters"), name, std::move(arguments));
    };
    auto list = [](std::vector<std::string> values) {
        std::string actions;
        for (auto value = values.rbegin(); value != values.rend(); ++value)
            actions += *value;
        return actions + PushInt(static_cast<int32_t>(values.size())) + Op(0x42);
    };
    std::string script =
        SetMember(clip("a"), "filters",
                  list({filter("GlowFilter", {PushInt(0x00FF00), PushInt(1), PushInt(8), PushInt(8), PushInt(3),
                                              PushInt(2)}),
                        filter("DropShadowFilter", {PushInt(6)})})) +
        SetMember(clip("b"), "filters", list({filter("BlurFilter", {PushInt(10), PushInt(2), PushInt(3)})})) +
        SetMember(clip("c"), "blendMode", PushString("difference")) +
        SetMember(clip("d"), "blendMode", PushString("invert"));
    std::string tags = Disc() + GradientPicture(3, 4) + Place(1, 3, At(0, 0)) + Place(2, 4, At(0, 0)) +
                       PlaceWith(3, DiscSprite, 500, 600, "", std::nullopt, "a") +
                       PlaceWith(4, DiscSprite, 1600, 600, "", std::nullopt, "b") +
                       PlaceWith(5, DiscSprite, 1000, 1700, "", std::nullopt, "c") +
                       PlaceWith(6, DiscSprite, 2400, 1700, "", std::nullopt, "d");
    return StageMovie(tags + DoAction(script) + ShowFrame(), 1, Backdrop, 8);
}

std::string ScriptBitmapMovie()
{
    auto geometry = [](const char* name, std::vector<std::string> arguments) {
        return NewMethod(GetMember(GetVar("flash"), "geom"), name, std::move(arguments));
    };
    auto bitmapData = [](std::vector<std::string> arguments) {
        return NewMethod(GetMember(GetVar("flash"), "display"), "BitmapData", std::move(arguments));
    };
    auto call = [](const char* object, const char* method, std::vector<std::string> arguments) {
        return Discard(CallMethod(GetVar(object), method, std::move(arguments)));
    };
    std::string script =
        SetVar("b", bitmapData({PushInt(64), PushInt(48), PushBoolean(true), PushInt(0)})) +
        call("b", "perlinNoise", {PushInt(32), PushInt(16), PushInt(3), PushInt(7), PushBoolean(false),
                                  PushBoolean(true), PushInt(7), PushBoolean(false)}) +
        call("b", "fillRect", {geometry("Rectangle", {PushInt(4), PushInt(4), PushInt(16), PushInt(8)}),
                               PushInt(0xFF2040C0)}) +
        call("b", "setPixel32", {PushInt(30), PushInt(30), PushInt(0xFFFFFFFF)}) +
        SetVar("c", CallMethod(GetVar("b"), "clone", {})) +
        call("c", "colorTransform", {GetMember(GetVar("c"), "rectangle"),
                                     geometry("ColorTransform", {PushInt(1), PushInt(0), PushInt(0), PushInt(1)})}) +
        call("c", "scroll", {PushInt(8), PushInt(0)}) +
        SetVar("d", bitmapData({PushInt(40), PushInt(30), PushBoolean(false), PushInt(0x808080)})) +
        call("d", "noise", {PushInt(3), PushInt(0), PushInt(255), PushInt(7), PushBoolean(true)}) +
        call("d", "threshold", {GetVar("d"), GetMember(GetVar("d"), "rectangle"), geometry("Point", {}),
                                PushString(">"), PushInt(0x800000), PushInt(0xFFFFFF00), PushInt(0xFF0000)}) +
        call("this", "attachBitmap", {GetVar("b"), PushInt(1)}) +
        SetVar("h", CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("h"), PushInt(2)})) +
        SetMember(GetVar("h"), "_x", PushInt(76)) + SetMember(GetVar("h"), "_y", PushInt(4)) +
        SetMember(GetVar("h"), "_xscale", PushInt(120)) + SetMember(GetVar("h"), "_yscale", PushInt(120)) +
        call("h", "attachBitmap", {GetVar("c"), PushInt(1), PushString("auto"), PushBoolean(true)}) +
        SetVar("k", CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("k"), PushInt(3)})) +
        SetMember(GetVar("k"), "_y", PushInt(70)) + call("k", "attachBitmap", {GetVar("d"), PushInt(1)}) +
        SetVar("e", bitmapData({PushInt(60), PushInt(40), PushBoolean(true), PushInt(0x40FFFFFF)})) +
        call("e", "draw", {GetVar("b"), geometry("Matrix", {sScriptExpressions::Number(0.5), PushInt(0), PushInt(0), sScriptExpressions::Number(0.5),
                                                            PushInt(2), PushInt(2)})}) +
        call("e", "draw", {GetVar("k"), geometry("Matrix", {sScriptExpressions::Number(0.5), PushInt(0), PushInt(0), sScriptExpressions::Number(0.5),
                                                            PushInt(28), PushInt(20)})}) +
        SetVar("m", CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("m"), PushInt(4)})) +
        SetMember(GetVar("m"), "_x", PushInt(90)) + SetMember(GetVar("m"), "_y", PushInt(70)) +
        call("m", "attachBitmap", {GetVar("e"), PushInt(1)}) +
        SetVar("f", CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("f"), PushInt(5)})) +
        call("f", "beginBitmapFill", {GetVar("b"), geometry("Matrix", {sScriptExpressions::Number(0.25), PushInt(0),
                                                                      PushInt(0), sScriptExpressions::Number(0.25),
                                                                      PushInt(0), PushInt(0)})}) +
        call("f", "moveTo", {PushInt(4), PushInt(52)}) + call("f", "lineTo", {PushInt(70), PushInt(52)}) +
        call("f", "lineTo", {PushInt(70), PushInt(66)}) + call("f", "lineTo", {PushInt(4), PushInt(66)}) +
        call("f", "endFill", {}) +
        call("b", "fillRect", {geometry("Rectangle", {PushInt(0), PushInt(0), PushInt(8), PushInt(8)}),
                               PushInt(0xFFFF00FF)});
    return StageMovie(DoAction(script) + ShowFrame(), 1, Backdrop, 8);
}

std::string ScalingGridMovie()
{
    // A 40 × 40 pixel panel: blue with a dark border (shape 1), red corners
    // of 8 × 8 over it (shape 3).
    cShapeBuilder panel;
    panel.Rectangle(0, 0, 800, 800, panel.SolidFill(0xFF3060C0), panel.Line(40, 0xFF102040));
    cShapeBuilder corners;
    uint32_t red = corners.SolidFill(0xFFD03020);
    for (int32_t x : {0, 640})
        for (int32_t y : {0, 640})
            corners.Rectangle(x, y, 160, 160, red);
    cBitWriter grid;
    grid.U16(2);
    WriteRect(grid, 160, 640, 160, 640);
    std::string tags = panel.Tag(1, -20, 820, -20, 820) + corners.Tag(3, 0, 800, 0, 800) +
                       Sprite(2, Place(1, 1, At(0, 0)) + Place(2, 3, At(0, 0))) + Tag(78, grid.Bytes) +
                       Place(1, 2, At(100, 100)) + Place(2, 2, Scaled(2.5, 1, 1000, 100)) +
                       Place(3, 2, Scaled(1.5, 1.5, 100, 1000)) + Place(4, 2, Scaled(0.5, 0.5, 1600, 1400));
    return StageMovie(tags + ShowFrame());
}

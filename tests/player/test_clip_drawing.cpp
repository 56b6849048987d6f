// What scripts draw into clips with the drawing methods: shown beneath the
// clip's objects, measured by _width and drawn by the renderer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"
#include "tests/player/traced_movie.h"

namespace {

// Calls a method of the clip at path, dropping its result.
std::string On(const std::string& path, const std::string& method, const std::vector<std::string>& arguments)
{
    return Discard(CallMethod(GetVar(path), method, arguments));
}

// Calls a drawing method of the main timeline.
std::string Draw(const std::string& method, const std::vector<std::string>& arguments)
{
    return On("this", method, arguments);
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return PushString(text) + Op(0x4A);  // ToNumber
}

// An array of the pushed values, first to last.
std::string Array(const std::vector<std::string>& values)
{
    std::string actions;
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        actions += *value;
    return actions + PushInt(static_cast<int32_t>(values.size())) + Op(0x42);  // InitArray
}

// An object of the pushed names and values (InitObject).
std::string Object(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string actions;
    for (const auto& [name, value] : members)
        actions += PushString(name) + value;
    return actions + PushInt(static_cast<int32_t>(members.size())) + Op(0x43);
}

// A square from 0 to 100 pixels, its fill ended.
std::string Square()
{
    return Draw("moveTo", {PushInt(0), PushInt(0)}) + Draw("lineTo", {PushInt(100), PushInt(0)}) +
           Draw("lineTo", {PushInt(100), PushInt(100)}) + Draw("lineTo", {PushInt(0), PushInt(100)}) +
           Draw("lineTo", {PushInt(0), PushInt(0)}) + Draw("endFill", {});
}

class ClipDrawing : public TracedMovie {
protected:
    // Plays script in a movie of version and forgets the last picture.
    void Show(const std::string& script, uint8_t version)
    {
        RunScript("", script, version);
        Picture = cFrameBuffer();
    }

    // The main timeline drawn at one pixel a pixel; 0xRRGGBB of a pixel.
    uint32_t At(int x, int y)
    {
        if (Picture.Empty()) {
            EXPECT_TRUE(Picture.Resize(200, 150));
            cShapeLibrary shapes(*Player.Movie());
            sAffine stage;
            stage.A = stage.D = 1 / TwipsPerPixel;
            RenderFrame(BuildDrawList(*Player.Root(), shapes), stage, 0xFFFFFF, Picture);
        }
        return Picture.Row(y)[x] & 0xFFFFFF;
    }

    cFrameBuffer Picture;
};

// A square from 0 to 100 pixels filled from black on the left to white on
// the right.
std::string GradientSquare()
{
    std::string box = PushString("matrixType") + PushString("box") + PushString("x") + PushInt(0) +
                      PushString("y") + PushInt(0) + PushString("w") + PushInt(100) + PushString("h") +
                      PushInt(100) + PushString("r") + Number(0) + PushInt(6) + Op(0x43);  // InitObject
    return Draw("beginGradientFill", {PushString("linear"), Array({PushInt(0x000000), PushInt(0xFFFFFF)}),
                                      Array({PushInt(100), PushInt(100)}), Array({PushInt(0), PushInt(255)}), box}) +
           Draw("moveTo", {PushInt(0), PushInt(0)}) + Draw("lineTo", {PushInt(100), PushInt(0)}) +
           Draw("lineTo", {PushInt(100), PushInt(100)}) + Draw("lineTo", {PushInt(0), PushInt(100)}) +
           Draw("endFill", {});
}

}  // namespace

TEST_F(ClipDrawing, FillsAndLinesAreDrawnAndMeasured)
{
    // A green square from 20 to 80 pixels with a red outline 4 pixels wide,
    // and a blue triangle whose fill is closed back to its start by endFill.
    std::string script =
        Draw("lineStyle", {PushInt(4), PushInt(0xFF0000), PushInt(100)}) +
        Draw("beginFill", {PushInt(0x00FF00)}) + Draw("moveTo", {PushInt(20), PushInt(20)}) +
        Draw("lineTo", {PushInt(80), PushInt(20)}) + Draw("lineTo", {PushInt(80), PushInt(80)}) +
        Draw("lineTo", {PushInt(20), PushInt(80)}) + Draw("lineTo", {PushInt(20), PushInt(20)}) + Draw("endFill", {}) +
        Draw("lineStyle", {}) + Draw("beginFill", {PushInt(0x0000FF), PushInt(50)}) +
        Draw("moveTo", {PushInt(100), PushInt(100)}) + Draw("lineTo", {PushInt(140), PushInt(100)}) +
        Draw("curveTo", {PushInt(140), PushInt(140), PushInt(100), PushInt(140)}) + Draw("endFill", {}) +
        Trace(GetVar("_width")) + Trace(GetVar("_height"));
    // Lines widen the bounds by their whole width on each side: 16 to 140.
    EXPECT_EQ(RunScript("", script, 8), (tLines{"124", "124"}));
    EXPECT_EQ(At(50, 50), 0x00FF00u);
    EXPECT_EQ(At(50, 20), 0xFF0000u);
    EXPECT_EQ(At(81, 50), 0xFF0000u);
    EXPECT_EQ(At(50, 90), 0xFFFFFFu);
    EXPECT_EQ(At(110, 110), 0x8080FFu) << "half transparent blue";
    EXPECT_EQ(At(110, 135), 0x8080FFu) << "inside the curve";
    EXPECT_EQ(At(138, 138), 0xFFFFFFu) << "outside the curve";
}

TEST_F(ClipDrawing, GradientFillsFollowTheirBox)
{
    EXPECT_EQ(RunScript("", GradientSquare() + Trace(GetVar("_width")), 8), tLines{"100"});
    EXPECT_LT(At(5, 50) & 0xFF, 0x20u);
    EXPECT_NEAR(static_cast<int>(At(50, 50) & 0xFF), 128, 8);
    EXPECT_GT(At(95, 50) & 0xFF, 0xE0u);
}

// _quality names how the movie is drawn, _highquality numbers it, and the
// toggle action switches between low and high; the player draws LOW
// without anti-aliasing.
TEST_F(ClipDrawing, QualityIsTheMoviesAndLowDrawsHardEdges)
{
    std::string script = Trace(GetVar("_quality")) + SetVar("_quality", PushString("low")) +
                         Trace(GetVar("_quality")) + Trace(GetVar("_highquality")) + Op(0x08) +  // ToggleQuality
                         Trace(GetVar("_quality")) + SetVar("_highquality", PushInt(2)) + Trace(GetVar("_quality")) +
                         SetVar("_quality", PushString("grainy")) + Trace(GetVar("_quality"));
    EXPECT_EQ(RunScript("", script, 6), (tLines{"HIGH", "LOW", "0", "HIGH", "BEST", "BEST"}));
    EXPECT_TRUE(Player.AntiAliased());
    RunScript("", SetVar("_quality", PushString("LOW")), 6);
    EXPECT_FALSE(Player.AntiAliased());
}

TEST_F(ClipDrawing, ClearTakesEverythingAway)
{
    EXPECT_EQ(RunScript("", GradientSquare() + Draw("clear", {}) + Trace(GetVar("_width")), 8), tLines{"0"});
    EXPECT_EQ(At(50, 50), 0xFFFFFFu);
}

// Colours keep their low 24 bits; an alpha beyond 0 to 100 takes the
// nearer end, and an alpha given as undefined is 0 (only a missing one is
// 100). The same holds for lines.
TEST_F(ClipDrawing, ColoursAndAlphasTakeWhatMoviesPass)
{
    struct sCase {
        const char* Name;
        std::string Style;
        uint32_t Inside, OnTheEdge;  // at (50, 50) and (1, 50)
    };
    const sCase cases[] = {
        {"solid", Draw("beginFill", {PushInt(0xFF0000)}), 0xFF0000, 0xFF0000},
        {"beyond 24 bits", Draw("beginFill", {PushInt(0x12FF0000)}), 0xFF0000, 0xFF0000},
        {"alpha above 100", Draw("beginFill", {PushInt(0xFF0000), PushInt(250)}), 0xFF0000, 0xFF0000},
        {"alpha below 0", Draw("beginFill", {PushInt(0xFF0000), PushInt(-20)}), 0xFFFFFF, 0xFFFFFF},
        {"undefined alpha", Draw("beginFill", {PushInt(0xFF0000), PushUndefined()}), 0xFFFFFF, 0xFFFFFF},
        {"no colour", Draw("beginFill", {}), 0xFFFFFF, 0xFFFFFF},
        {"line", Draw("lineStyle", {PushInt(6), PushInt(0x10000FF)}), 0xFFFFFF, 0x0000FF},
        {"line of undefined alpha", Draw("lineStyle", {PushInt(6), PushInt(0x0000FF), PushUndefined()}), 0xFFFFFF,
         0xFFFFFF},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Show(test.Style + Square(), 6);
        EXPECT_EQ(At(50, 50), test.Inside);
        EXPECT_EQ(At(1, 50), test.OnTheEdge);
    }
}

// beginGradientFill with every kind of argument movies pass. The square
// is green already; a call that changes nothing leaves it so, one that
// describes no gradient ends the fill (white).
TEST_F(ClipDrawing, GradientArgumentsFollowTheReferenceRules)
{
    const std::string red = PushInt(0xFF0000), blue = PushInt(0x0000FF), full = PushInt(100);
    const std::string colors = Array({red, blue}), alphas = Array({full, full}),
                      halves = Array({PushInt(127), PushInt(128)});
    const std::string box = Object({{"matrixType", PushString("box")}, {"x", PushInt(0)}, {"y", PushInt(0)},
                                    {"w", PushInt(100)}, {"h", PushInt(100)}, {"r", PushInt(0)}});
    // 100 pixels across the gradient square of 1638.4.
    const std::string scale = Number(0.06103515625);
    const std::string matrix = Object({{"a", scale}, {"b", PushInt(0)}, {"c", PushInt(0)}, {"d", scale},
                                       {"tx", PushInt(50)}, {"ty", PushInt(50)}});
    const std::string rows = Object({{"a", PushInt(100)}, {"b", PushInt(0)}, {"d", PushInt(0)},
                                     {"e", PushInt(100)}, {"g", PushInt(50)}, {"h", PushInt(50)}});
    const std::string two = Object({{"valueOf", Function("", {}, Return(PushInt(2)))}});
    auto fill = [](std::vector<std::string> arguments) { return Draw("beginGradientFill", arguments); };
    const std::string linear = PushString("linear");
    struct sCase {
        const char* Name;
        uint8_t Version;
        std::string Fill;
        uint32_t Left, Right;  // at (25, 50) and (75, 50)
    };
    const sCase cases[] = {
        {"arrays and a box", 8, fill({linear, colors, alphas, halves, box}), 0xFF0000, 0x0000FF},
        {"a list whose length is read through valueOf", 8,
         fill({linear, Object({{"0", red}, {"1", blue}, {"length", two}}), alphas, halves, box}), 0xFF0000,
         0x0000FF},
        {"colours beyond 24 bits, alphas above 100", 8,
         fill({linear, Array({PushInt(0x7FFF0000), PushInt(0x10000FF)}), Array({PushInt(250), full}), halves, box}),
         0xFF0000, 0x0000FF},
        {"an alpha below 0", 8, fill({linear, colors, Array({PushInt(-10), full}), halves, box}), 0xFFFFFF,
         0x0000FF},
        {"more colours than ratios", 8, fill({linear, Array({red, blue, red}), alphas, halves, box}), 0xFFFFFF,
         0xFFFFFF},
        {"a ratio beyond 255", 8, fill({linear, colors, alphas, Array({PushInt(0), PushInt(256)}), box}), 0xFFFFFF,
         0xFFFFFF},
        {"a ratio above -1 counts as 0", 8, fill({linear, colors, alphas, Array({Number(-0.5), PushInt(0)}), box}),
         0x0000FF, 0x0000FF},
        // A ratio going backwards counts as its predecessor's.
        {"ratios out of order", 8, fill({linear, colors, alphas, Array({PushInt(250), PushInt(100)}), box}),
         0xFF0000, 0xFF0000},
        {"an empty gradient is black", 8, fill({linear, Array({}), Array({}), Array({}), box}), 0x000000, 0x000000},
        {"the matrix of flash.geom.Matrix", 8, fill({linear, colors, alphas, halves, matrix}), 0xFF0000, 0x0000FF},
        {"the 3 x 3 matrix", 7, fill({linear, colors, alphas, halves, rows}), 0xFF0000, 0x0000FF},
        {"the 3 x 3 matrix in version 8", 8, fill({linear, colors, alphas, halves, rows}), 0xFF0000, 0x0000FF},
        // Read as the 3 x 3 form it has no scale on y: nothing is drawn.
        {"the matrix of flash.geom.Matrix before version 8", 7, fill({linear, colors, alphas, halves, matrix}),
         0xFFFFFF, 0xFFFFFF},
        {"a spread before version 8", 7, fill({linear, colors, alphas, halves, box, PushString("pad")}), 0x00FF00,
         0x00FF00},
        {"nine arguments", 8,
         fill({linear, colors, alphas, halves, box, PushString("pad"), PushString("RGB"), PushInt(0), PushInt(0)}),
         0x00FF00, 0x00FF00},
        {"four arguments", 8, fill({linear, colors, alphas, halves}), 0x00FF00, 0x00FF00},
        {"an undefined type", 8, fill({PushUndefined()}), 0xFFFFFF, 0xFFFFFF},
        {"another type", 8, fill({PushString("LINEAR"), colors, alphas, halves, box}), 0xFFFFFF, 0xFFFFFF},
        {"no matrix object", 8, fill({linear, colors, alphas, halves, PushUndefined()}), 0xFFFFFF, 0xFFFFFF},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Show(Draw("beginFill", {PushInt(0x00FF00)}) + test.Fill + Square(), test.Version);
        EXPECT_EQ(At(25, 50), test.Left);
        EXPECT_EQ(At(75, 50), test.Right);
    }
}

// Each fill begun lies over everything drawn before it, lines too, and
// the line style in use goes on over it.
TEST_F(ClipDrawing, AFillLiesOverWhatWasDrawnBeforeIt)
{
    auto square = [](int from) {
        return Draw("moveTo", {PushInt(from), PushInt(from)}) + Draw("lineTo", {PushInt(from + 60), PushInt(from)}) +
               Draw("lineTo", {PushInt(from + 60), PushInt(from + 60)}) +
               Draw("lineTo", {PushInt(from), PushInt(from + 60)}) + Draw("lineTo", {PushInt(from), PushInt(from)}) +
               Draw("endFill", {});
    };
    Show(Draw("beginFill", {PushInt(0x0000FF)}) + Draw("lineStyle", {PushInt(6), PushInt(0x00FF00)}) + square(10) +
             Draw("beginFill", {PushInt(0xFF0000)}) + square(40),
         6);
    EXPECT_EQ(At(20, 20), 0x0000FFu) << "the first fill";
    EXPECT_EQ(At(70, 55), 0xFF0000u) << "the first square's line under the second fill";
    EXPECT_EQ(At(70, 25), 0x00FF00u) << "the first square's line where nothing covers it";
    EXPECT_EQ(At(40, 80), 0x00FF00u) << "the second square's line over its fill";
}

// beginBitmapFill takes a flash.geom.Matrix in pixels; any other value,
// or a matrix that cannot be inverted, leaves the bitmap as it is. A
// disposed bitmap fills with nothing.
TEST_F(ClipDrawing, BitmapFillMatrices)
{
    const std::string bitmap =
        SetVar("bd", NewObject("flash.display.BitmapData", {PushInt(10), PushInt(10), PushBoolean(false),
                                                            PushInt(0xFF0000)}));
    auto fill = [](const std::string& matrix) {
        return Draw("beginBitmapFill", {GetVar("bd"), matrix, PushBoolean(false)});
    };
    const std::string none = Object({{"a", PushInt(0)}, {"b", PushInt(0)}, {"c", PushInt(0)}, {"d", PushInt(0)},
                                     {"tx", PushInt(0)}, {"ty", PushInt(0)}});
    const std::string moved = Object({{"a", PushInt(1)}, {"b", PushInt(0)}, {"c", PushInt(0)}, {"d", PushInt(1)},
                                      {"tx", PushInt(50)}, {"ty", PushInt(50)}});
    struct sCase {
        const char* Name;
        std::string Fill;
        uint32_t Corner;  // at (5, 5); the edges of the bitmap reach beyond it
    };
    const sCase cases[] = {
        {"no matrix", fill(PushUndefined()), 0xFF0000},
        {"an empty object", fill(Object({})), 0xFF0000},
        {"a number", fill(PushInt(42)), 0xFF0000},
        {"a matrix that cannot be inverted", fill(none), 0xFF0000},
        // Not repeated, the bitmap's edge pixels reach beyond it.
        {"a moved matrix", fill(moved), 0xFF0000},
        {"a disposed bitmap", fill(PushUndefined()) + Discard(CallMethod(GetVar("bd"), "dispose", {})), 0xFFFFFF},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Show(bitmap + test.Fill + Square(), 8);
        EXPECT_EQ(At(5, 5), test.Corner);
    }
}

// A fill left open is drawn closed; a duplicate copies what was drawn and
// goes on with the open fill where the pen stands.
TEST_F(ClipDrawing, DuplicatesGoOnWithTheOpenFill)
{
    std::string script =
        Draw("createEmptyMovieClip", {PushString("a"), PushInt(1)}) + On("a", "beginFill", {PushInt(0x0000FF)}) +
        On("a", "moveTo", {PushInt(0), PushInt(0)}) + On("a", "lineTo", {PushInt(0), PushInt(100)}) +
        On("a", "lineTo", {PushInt(100), PushInt(100)}) + On("a", "duplicateMovieClip", {PushString("b"), PushInt(2)}) +
        SetVar("b._x", PushInt(100)) + On("b", "lineTo", {PushInt(100), PushInt(0)}) +
        On("b", "lineTo", {PushInt(0), PushInt(0)}) + On("b", "endFill", {});
    Show(script, 6);
    EXPECT_EQ(At(10, 90), 0x0000FFu) << "the open triangle";
    EXPECT_EQ(At(90, 10), 0xFFFFFFu) << "beyond its closing edge";
    EXPECT_EQ(At(110, 90), 0x0000FFu) << "the copy's triangle";
    EXPECT_EQ(At(190, 10), 0x0000FFu) << "the copy's fill went on";
}

// What a clip draws lies under its children, even when drawn after them.
TEST_F(ClipDrawing, ADrawingLiesUnderTheClipsChildren)
{
    auto square = [](const std::string& clip, int color, int size) {
        return On(clip, "beginFill", {PushInt(color)}) + On(clip, "moveTo", {PushInt(0), PushInt(0)}) +
               On(clip, "lineTo", {PushInt(size), PushInt(0)}) + On(clip, "lineTo", {PushInt(size), PushInt(size)}) +
               On(clip, "lineTo", {PushInt(0), PushInt(size)}) + On(clip, "endFill", {});
    };
    std::string script = Draw("createEmptyMovieClip", {PushString("a"), PushInt(1)}) +
                         On("a", "createEmptyMovieClip", {PushString("child"), PushInt(1)}) +
                         square("a.child", 0xFF0000, 50) + square("a", 0x0000FF, 100);
    Show(script, 6);
    EXPECT_EQ(At(25, 25), 0xFF0000u) << "the child";
    EXPECT_EQ(At(75, 75), 0x0000FFu) << "the clip's drawing";
}

// A fill is closed back to where it began, by endFill, by moveTo or, left
// open, when it is drawn; the closing edge takes the line in use, and the
// pen stays where it was.
TEST_F(ClipDrawing, FillsCloseWithTheLineInUse)
{
    const std::string triangle = Draw("lineStyle", {PushInt(6), PushInt(0x0000FF)}) +
                                 Draw("beginFill", {PushInt(0xFF0000)}) + Draw("moveTo", {PushInt(10), PushInt(10)}) +
                                 Draw("lineTo", {PushInt(90), PushInt(10)}) + Draw("lineTo", {PushInt(90), PushInt(90)});
    struct sCase {
        const char* Name;
        std::string Script;
        uint32_t Diagonal, Inside, Below, Left;  // at (50, 50), (70, 30), (50, 90), (10, 50)
    };
    const sCase cases[] = {
        {"endFill", triangle + Draw("endFill", {}), 0x0000FF, 0xFF0000, 0xFFFFFF, 0xFFFFFF},
        {"moveTo", triangle + Draw("moveTo", {PushInt(0), PushInt(0)}), 0x0000FF, 0xFF0000, 0xFFFFFF, 0xFFFFFF},
        {"left open", triangle, 0x0000FF, 0xFF0000, 0xFFFFFF, 0xFFFFFF},
        {"a line after endFill", triangle + Draw("endFill", {}) + Draw("lineTo", {PushInt(10), PushInt(90)}),
         0x0000FF, 0xFF0000, 0x0000FF, 0xFFFFFF},
        // Without all their coordinates moveTo, lineTo and curveTo do nothing.
        {"too few coordinates",
         triangle + Draw("moveTo", {PushInt(50)}) + Draw("lineTo", {PushInt(10)}) +
             Draw("curveTo", {PushInt(10), PushInt(90), PushInt(10)}) + Draw("endFill", {}) +
             Draw("lineTo", {PushInt(10), PushInt(90)}),
         0x0000FF, 0xFF0000, 0x0000FF, 0xFFFFFF},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Show(test.Script, 6);
        EXPECT_EQ(At(50, 50), test.Diagonal);
        EXPECT_EQ(At(70, 30), test.Inside);
        EXPECT_EQ(At(50, 90), test.Below);
        EXPECT_EQ(At(10, 50), test.Left);
    }
}

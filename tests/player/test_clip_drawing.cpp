// What scripts draw into clips with the drawing methods: shown beneath the
// clip's objects, measured by _width and drawn by the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/stage.h"
#include "tests/player/traced_movie.h"

namespace {

// Calls a drawing method of the main timeline.
std::string Draw(const std::string& method, const std::vector<std::string>& arguments)
{
    return Discard(CallMethod(GetVar("this"), method, arguments));
}

std::string Number(double value)
{
    return PushString(std::to_string(value)) + Op(0x4A);  // ToNumber
}

// An array of the pushed values, first to last.
std::string Array(const std::vector<std::string>& values)
{
    std::string actions;
    for (auto value = values.rbegin(); value != values.rend(); ++value)
        actions += *value;
    return actions + PushInt(static_cast<int32_t>(values.size())) + Op(0x42);  // InitArray
}

class ClipDrawing : public TracedMovie {
protected:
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
    EXPECT_EQ(RunScript("", script, 8), (tLines{"122", "122"}));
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

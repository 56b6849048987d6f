// The control paints the movie's frames into its window: fitted to its
// size, and again when the movie changes what it shows or the control is
// resized.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "movie_writer/action_writer.h"
#include "player/render/stage.h"
#include "tests/player_control/flash_fixture.h"
#include "tests/player_render/test_movies.h"

namespace {

using ControlPainting = FlashFixture;

constexpr COLORREF SquareColor = RGB(0xD0, 0x20, 0x20);
constexpr COLORREF BackdropColor = RGB(Backdrop >> 16, Backdrop >> 8 & 0xFF, Backdrop & 0xFF);

COLORREF PixelOf(HWND window, POINT point)
{
    HDC dc = GetDC(window);
    COLORREF color = GetPixel(dc, point.x, point.y);
    ReleaseDC(window, dc);
    return color;
}

// Where a point of the stage (in pixels of the movie) lies in the control.
POINT InControl(HWND control, double x, double y)
{
    RECT client = {};
    GetClientRect(control, &client);
    sAffine stage = FitStage({0, StageWidth, 0, StageHeight}, client.right, client.bottom);
    return {static_cast<LONG>(std::floor(stage.A * x * 20 + stage.Tx)),
            static_cast<LONG>(std::floor(stage.D * y * 20 + stage.Ty))};
}

// Frame 1 shows a square over stage pixels 20..60 × 40..80; frame 2 moves
// it to 100..140 and stops.
std::string MovingSquare()
{
    sTestPlacement moved;
    moved.Depth = 1;
    moved.Move = true;
    moved.Matrix = At(2000, 800);
    return StageMovie(RectangleShape(1, 0, 0, 800, 800, 0xFFD02020) + Place(1, 1, At(400, 800)) + ShowFrame() +
                          FullPlaceObject(moved) + DoAction(Op(0x07)) + ShowFrame(),
                      2);
}

}  // namespace

TEST_F(ControlPainting, PaintsTheFramesFittedToTheControl)
{
    WriteWholeFile(Scratch.File("square.swf"), MovingSquare());
    Flash->SetBounds(0, 0, 400, 200);  // wider than the movie's 4:3
    Flash->LoadMovie(0, WidePath(Scratch.File("square.swf")));
    HWND control = Flash->Handle;
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(control, InControl(control, 120, 60)) == SquareColor; }))
        << std::hex << PixelOf(control, InControl(control, 120, 60));
    EXPECT_EQ(PixelOf(control, InControl(control, 40, 60)), BackdropColor);
    // The bands beside the stage show the background colour.
    EXPECT_EQ(PixelOf(control, InControl(control, -1, 60)), BackdropColor);
    EXPECT_GT(InControl(control, -1, 60).x, 0);

    // Taller than 4:3: the stage shrinks to the width, bands above and below.
    Flash->SetBounds(0, 0, 100, 150);
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(control, InControl(control, 120, 60)) == SquareColor; }));
    EXPECT_EQ(InControl(control, 120, 60).x, 75);
    EXPECT_EQ(PixelOf(control, InControl(control, 40, 60)), BackdropColor);
    EXPECT_EQ(PixelOf(control, InControl(control, 120, -10)), BackdropColor);
    EXPECT_GT(InControl(control, 120, -10).y, 0);
}

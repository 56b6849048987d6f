#include <gtest/gtest.h>

#include "player/render/stage.h"

namespace {

struct sPixel {
    double X, Y;
};

sPixel Through(const sAffine& stage, double x, double y)
{
    return {stage.A * x + stage.C * y + stage.Tx, stage.B * x + stage.D * y + stage.Ty};
}

}  // namespace

TEST(Stage, FitsTheWholeFrameCentredKeepingItsProportions)
{
    const struct {
        const char* Name;
        sTwipsRect Frame;
        int Width, Height;
        sPixel TopLeft, BottomRight;  // where the frame's corners land
    } cases[] = {
        {"same size", {0, 3200, 0, 2400}, 160, 120, {0, 0}, {160, 120}},
        {"twice the size", {0, 3200, 0, 2400}, 320, 240, {0, 0}, {320, 240}},
        {"wider: bands left and right", {0, 3200, 0, 2400}, 240, 120, {40, 0}, {200, 120}},
        {"taller: bands above and below", {0, 3200, 0, 2400}, 160, 200, {0, 40}, {160, 160}},
        {"wider and larger", {0, 3200, 0, 2400}, 1920, 1080, {240, 0}, {1680, 1080}},
        {"frame not at the origin", {1000, 4200, -400, 2000}, 160, 120, {0, 0}, {160, 120}},
        {"square frame in a narrow area", {0, 2000, 0, 2000}, 50, 300, {0, 125}, {50, 175}},
    };
    for (const auto& c : cases) {
        sAffine stage = FitStage(c.Frame, c.Width, c.Height);
        sPixel topLeft = Through(stage, c.Frame.XMin, c.Frame.YMin);
        sPixel bottomRight = Through(stage, c.Frame.XMax, c.Frame.YMax);
        EXPECT_NEAR(topLeft.X, c.TopLeft.X, 1e-9) << c.Name;
        EXPECT_NEAR(topLeft.Y, c.TopLeft.Y, 1e-9) << c.Name;
        EXPECT_NEAR(bottomRight.X, c.BottomRight.X, 1e-9) << c.Name;
        EXPECT_NEAR(bottomRight.Y, c.BottomRight.Y, 1e-9) << c.Name;
        EXPECT_EQ(stage.B, 0) << c.Name;
        EXPECT_EQ(stage.C, 0) << c.Name;
        EXPECT_EQ(stage.A, stage.D) << c.Name << ": proportions kept";
    }
}

TEST(Stage, FramesWithoutAreaShowAtNaturalSizeAndEmptyAreasShowNothing)
{
    sAffine flat = FitStage({400, 400, 200, 2000}, 160, 120);
    EXPECT_DOUBLE_EQ(flat.A, 1 / TwipsPerPixel);
    EXPECT_DOUBLE_EQ(flat.D, 1 / TwipsPerPixel);
    sPixel corner = Through(flat, 400, 200);
    EXPECT_DOUBLE_EQ(corner.X, 0);
    EXPECT_DOUBLE_EQ(corner.Y, 0);

    const int areas[][2] = {{0, 120}, {160, 0}, {-5, 120}};
    for (const auto& area : areas) {
        sAffine none = FitStage({0, 3200, 0, 2400}, area[0], area[1]);
        EXPECT_EQ(none.A * none.D - none.B * none.C, 0) << area[0] << "x" << area[1];
    }
}

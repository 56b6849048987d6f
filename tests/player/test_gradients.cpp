#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player/render/gradient_spans.h"
#include "player/swf/shape.h"

namespace {

TEST(Gradients, RampsBlendBetweenStopsAndHoldBeyondThem)
{
    struct sCase {
        const char* Name;
        std::vector<sGradientStop> Stops;
        std::vector<std::pair<int, uint32_t>> Expected;  // ratio and colour
        bool LinearRgb = false;
    };
    const std::vector<sCase> cases = {
        // A gradient without stops is opaque black.
        {"no stops", {}, {{0, 0xFF000000}, {255, 0xFF000000}}},
        {"one stop", {{128, 0x80102030}}, {{0, 0x80102030}, {255, 0x80102030}}},
        {"black to white", {{0, 0xFF000000}, {255, 0xFFFFFFFF}}, {{0, 0xFF000000}, {51, 0xFF333333}, {255, 0xFFFFFFFF}}},
        // Blue up to 51, blending to transparent red at 102, red after.
        {"inner stops", {{51, 0xFF0000FF}, {102, 0x00FF0000}}, {{0, 0xFF0000FF}, {51, 0xFF0000FF}, {68, 0xAA5500AA}, {102, 0x00FF0000}, {255, 0x00FF0000}}},
        // A ratio going backwards counts as its predecessor's: a hard step at 100.
        {"backwards", {{100, 0xFF000000}, {50, 0xFFFFFFFF}}, {{99, 0xFF000000}, {100, 0xFFFFFFFF}, {200, 0xFFFFFFFF}}},
        // Half way in linear light is brighter than half way in sRGB;
        // alpha still blends as it stands.
        {"linear RGB", {{0, 0x00000000}, {255, 0xFFFFFFFF}}, {{0, 0}, {128, 0x80BCBCBC}, {255, 0xFFFFFFFF}}, true},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        std::array<uint32_t, 256> ramp = GradientRamp(test.Stops, test.LinearRgb);
        for (const auto& [ratio, color] : test.Expected)
            EXPECT_EQ(ramp[ratio], color) << "ratio " << ratio;
    }
}

sFillStyle BlackToWhite(bool radial, eGradientSpread spread = eGradientSpread::Pad, double focus = 0)
{
    sFillStyle fill;
    fill.Kind = eFillKind::Gradient;
    fill.Radial = radial;
    fill.Stops = {{0, 0xFF000000}, {255, 0xFFFFFFFF}};
    fill.Spread = spread;
    fill.Focus = focus;
    return fill;
}

// Linear gradients across the square, and beyond its ends by each spread:
// a quarter of the length past the right end lies at its end when padded,
// a quarter of the way along when repeated, three quarters when reflected.
TEST(Gradients, LinearGradientsSpreadBeyondTheEnds)
{
    const struct {
        eGradientSpread Spread;
        double PastTheEnd, BeforeTheStart;
    } cases[] = {{eGradientSpread::Pad, 1, 0}, {eGradientSpread::Repeat, 0.25, 0.75}, {eGradientSpread::Reflect, 0.75, 0.25}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Spread));
        cGradientSpans spans(BlackToWhite(false, test.Spread), sAffine(), sColorMix());
        EXPECT_NEAR(spans.Position(-0.99, 0), 0.005, 1e-9);
        EXPECT_NEAR(spans.Position(0, 0.7), 0.5, 1e-9);
        EXPECT_NEAR(spans.Position(0.99, 0), 0.995, 1e-9);
        EXPECT_NEAR(spans.Position(1.5, 0), test.PastTheEnd, 1e-9);
        EXPECT_NEAR(spans.Position(-1.5, 0), test.BeforeTheStart, 1e-9);
    }
}

// Radial gradients grow from the centre (or the focal point) to the circle
// and spread in rings around it.
TEST(Gradients, RadialGradientsGrowFromTheFocalPoint)
{
    cGradientSpans plain(BlackToWhite(true), sAffine(), sColorMix());
    EXPECT_NEAR(plain.Position(0, 0), 0, 1e-9);
    EXPECT_NEAR(plain.Position(0.5, 0), 0.5, 1e-9);
    EXPECT_NEAR(plain.Position(0, -0.5), 0.5, 1e-9);
    EXPECT_NEAR(plain.Position(1, 1), 1, 1e-9);
    cGradientSpans rings(BlackToWhite(true, eGradientSpread::Repeat), sAffine(), sColorMix());
    EXPECT_NEAR(rings.Position(0, 1.25), 0.25, 1e-9);
    EXPECT_NEAR(rings.Position(-1.25 * 0.6, 1.25 * 0.8), 0.25, 1e-9);

    cGradientSpans focal(BlackToWhite(true, eGradientSpread::Pad, 0.5), sAffine(), sColorMix());
    EXPECT_NEAR(focal.Position(0.5, 0), 0, 1e-9);          // the focal point
    EXPECT_NEAR(focal.Position(0.75, 0), 0.5, 1e-9);       // halfway to the circle on its near side
    EXPECT_NEAR(focal.Position(-0.25, 0), 0.5, 1e-9);      // halfway on its far side
    EXPECT_NEAR(focal.Position(0.5, 0.433), 0.5, 1e-3);    // halfway straight down from it
}

// A row of pixels across a gradient square 256 pixels wide: black to white
// from left to right, through the colour transform, premultiplied.
TEST(Gradients, SpansGiveTheRampsColoursAlongARow)
{
    sFillStyle fill = BlackToWhite(false);
    fill.Matrix.ScaleX = fill.Matrix.ScaleY = 256 / 32768.0;
    fill.Matrix.TranslateX = fill.Matrix.TranslateY = 128;
    sColorMix halfAlpha;
    halfAlpha.Multiply[3] = 0.5;
    agg::rgba8 row[256];
    cGradientSpans spans(fill, sAffine(), halfAlpha);
    ASSERT_TRUE(spans.Drawable());
    spans.Generate(row, 0, 0, 256);
    for (int x : {0, 64, 128, 255}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(row[x].a, 128);
        EXPECT_NEAR(row[x].r, x / 2, 1);
        EXPECT_EQ(row[x].g, row[x].r);
    }
    sFillStyle flat = fill;
    flat.Matrix.ScaleX = 0;
    EXPECT_FALSE(cGradientSpans(flat, sAffine(), sColorMix()).Drawable());
}

}  // namespace

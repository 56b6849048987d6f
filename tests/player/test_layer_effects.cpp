// Filters and blend modes on pixels, the layers of draw lists, and the
// nine-slice grid's mapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "player/render/blend_modes.h"
#include "player/render/layer_boxes.h"
#include "player/render/layer_filters.h"
#include "player/render/scaling_grid.h"

namespace {

// Checks effect rendering in steps: one pixel blended with another, whole filters run over a small
// pixel area, the boxes worked out for layers in hand-built draw lists, and the coordinate mapping
// of a scaling grid. Pixels are 0xAARRGGBB with colours premultiplied by alpha, and filters write
// their result into the area they are given. The blend and filter tests compare pixels through
// this eight-digit hex text, so a failure shows each channel. The layer tests build on draw lists
// that point to a local shape, which has to outlive them.
std::string Hex(uint32_t pixel)
{
    char text[16];
    snprintf(text, sizeof text, "%08X", pixel);
    return text;
}

TEST(BlendModes, CombineEachChannelAsTheirModeSays)
{
    // The target's channels lie 0x40 below, level with and 0x40 above the grey, so modes that
    // compare or subtract give a different answer in each.
    const uint32_t grey = 0xFF808080, under = 0xFF4080C0;
    const struct {
        eBlendMode Mode;
        // Worked on red, 0x80 over 0x40: Multiply gives 0x80 * 0x40 / 255 = 0x20. Overlay picks
        // its formula by the target, which is dark, and doubles the product to 0x40; HardLight
        // picks by the source, just past half, and takes the screen formula to 0x41. Alpha and
        // Erase ignore the source's colour and scale the target by its alpha or by the rest of it,
        // 0x80 or 0x7F.
        uint32_t Source, Target, Expected;
    } cases[] = {
        {eBlendMode::Normal, grey, under, grey},
        {eBlendMode::Layer, 0x80404040, under, 0xFF6080A0},
        {eBlendMode::Multiply, grey, under, 0xFF204060},
        {eBlendMode::Multiply, grey, 0x00000000, grey},  // nothing under: the source as it is
        {eBlendMode::Screen, grey, under, 0xFFA0C0E0},
        {eBlendMode::Lighten, grey, under, 0xFF8080C0},
        {eBlendMode::Darken, grey, under, 0xFF408080},
        {eBlendMode::Difference, grey, under, 0xFF400040},
        {eBlendMode::Add, grey, under, 0xFFC0FFFF},
        {eBlendMode::Subtract, grey, under, 0xFF000040},
        {eBlendMode::Invert, grey, under, 0xFFBF7F3F},
        {eBlendMode::Alpha, 0x80404040, under, 0x80204060},
        {eBlendMode::Alpha, 0x00000000, under, 0x00000000},
        {eBlendMode::Erase, 0x80404040, under, 0x7F204060},
        {eBlendMode::Overlay, grey, under, 0xFF4081C1},
        {eBlendMode::HardLight, grey, under, 0xFF4181C1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Hex(BlendPixel(test.Source, test.Target, test.Mode)), Hex(test.Expected))
            << BlendModeName(test.Mode) << " of " << Hex(test.Source);
}

// A transparent area of side × side pixels with an opaque white square of
// 4 × 4 at 8, 8.
struct sSquare {
    static constexpr int Side = 20;
    std::vector<uint32_t> Pixels = std::vector<uint32_t>(Side * Side, 0);
    sSquare()
    {
        // Eight clear pixels stay on every side, enough for the shadow's offset of 3 and the
        // blur's reach of 4 without touching the edge.
        for (int y = 8; y < 12; ++y)
            for (int x = 8; x < 12; ++x)
                Pixels[y * Side + x] = 0xFFFFFFFF;
    }
    // The area points into Pixels, so At reads what a filter wrote; it holds only while this
    // square exists and Pixels keeps its storage.
    sPixelArea Area() { return {Pixels.data(), Side, Side, Side}; }
    uint32_t At(int x, int y) const { return Pixels[y * Side + x]; }
};

sFilter Shadow(bool knockout, bool hide, bool inner)
{
    sFilter filter;
    filter.Kind = eFilterKind::DropShadow;
    filter.Colors = {0xFF000000};
    filter.Distance = 3;  // to the right: angle 0
    filter.Knockout = knockout;
    filter.HideObject = hide;
    filter.Inner = inner;
    return filter;
}

TEST(LayerFilters, ShadowsFallBehindOrInsideTheObjectAsTheirFlagsSay)
{
    const struct {
        const char* Label;
        sFilter Filter;
        // The square fills columns 8 to 11 and its shadow, moved by 3, columns 11 to 14. An inner
        // shadow is cast by the clear surroundings instead and darkens columns 8 to 10, which
        // include 9.
        uint32_t Object, Beside, Under;  // at 9, 9; at 13, 9 (shadow only); at 7, 9 (neither)
    } cases[] = {
        {"drop shadow", Shadow(false, false, false), 0xFFFFFFFF, 0xFF000000, 0},
        {"knocked out", Shadow(true, false, false), 0, 0xFF000000, 0},
        {"hidden object", Shadow(false, true, false), 0, 0xFF000000, 0},
        {"inner, shaded from the left edge", Shadow(false, false, true), 0xFF000000, 0, 0},
    };
    // Shared by all cases, so a result must not depend on what an earlier filter left in it.
    sFilterScratch scratch;
    for (const auto& test : cases) {
        // A fresh square for each case, as the filter overwrites its pixels.
        sSquare square;
        ApplyFilter(test.Filter, square.Area(), 1, scratch);
        EXPECT_EQ(Hex(square.At(9, 9)), Hex(test.Object)) << test.Label;
        EXPECT_EQ(Hex(square.At(13, 9)), Hex(test.Beside)) << test.Label;
        EXPECT_EQ(Hex(square.At(7, 9)), Hex(test.Under)) << test.Label;
    }
}

TEST(LayerFilters, BlursSpreadAsFarAsTheirReach)
{
    sSquare square;
    sFilter blur;
    blur.Kind = eFilterKind::Blur;
    blur.BlurX = blur.BlurY = 4;  // a radius of 2 at scale 1
    blur.Passes = 2;
    sFilterScratch scratch;
    ApplyFilter(blur, square.Area(), 1, scratch);
    // Each pass spreads by the radius, so 2 passes of 2 pixels reach 4: column 4 gets some alpha
    // and column 3 none.
    int reach = FilterReach(blur, 1);
    EXPECT_EQ(reach, 4);
    EXPECT_GT(square.At(8 - reach, 9) >> 24, 0u);
    EXPECT_EQ(square.At(8 - reach - 1, 9), 0u);
    EXPECT_LT(square.At(9, 9) >> 24, 255u);
    long total = 0;
    for (uint32_t pixel : square.Pixels)
        total += pixel >> 24;
    // 16 opaque pixels make 4080, and the 5% allowed, 204, leaves room for rounding in each pass.
    EXPECT_NEAR(total, 16 * 255, 16 * 255 / 20);  // a blur moves alpha, keeping about as much
    // Premultiplied colours never exceed their alpha.
    for (uint32_t pixel : square.Pixels)
        EXPECT_LE(pixel & 0xFF, pixel >> 24);
}

TEST(LayerFilters, AColourMatrixMixesStraightChannels)
{
    sFilter swap;
    swap.Kind = eFilterKind::ColorMatrix;
    // Four rows of five, one for each of red, green, blue and alpha out; the first four entries
    // weigh the channels in, and the fifth is 0 throughout.
    swap.Matrix = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};  // red and blue change places
    std::vector<uint32_t> pixels = {0xFFFF8000, 0x80800000};
    sFilterScratch scratch;
    ApplyFilter(swap, {pixels.data(), 2, 1, 2}, 1, scratch);
    EXPECT_EQ(Hex(pixels[0]), "FF0080FF");
    EXPECT_EQ(Hex(pixels[1]), "80000080");  // half-transparent red: its straight red was 255
}

// A draw list with a layer of look around a shape of bounds (twips).
tDrawList LayerAround(const sDrawnShape& shape, const sLayerLook& look)
{
    tDrawList list;
    // The look is copied into the list, while the shape below is held by pointer only.
    list.push_back({eDrawKind::BeginLayer, nullptr, sAffine(), sColorMix(), std::make_shared<sLayerLook>(look)});
    list.push_back({eDrawKind::Shape, &shape, sAffine(), sColorMix(), nullptr});
    list.push_back({eDrawKind::EndLayer, nullptr, sAffine(), sColorMix(), nullptr});
    return list;
}

TEST(LayerBoxes, CoverTheShapeAndTheFiltersReachWithinThePicture)
{
    sDrawnShape shape;
    // Left, right, top, bottom, in twips.
    shape.Shape.Bounds = {200, 400, 200, 400};  // 10..20 pixels at a twentieth
    sAffine stage;
    stage.A = stage.D = 1.0 / 20;
    sLayerLook look;
    sFilter glow;
    glow.Kind = eFilterKind::Glow;
    glow.BlurX = glow.BlurY = 6;
    glow.Passes = 1;
    look.Filters = {glow};
    // One box for each list entry at the same index. The blur of 6 has a radius of 3, so the layer
    // runs from 10 - 2 - 3 = 5 to 20 + 2 + 3 = 25.
    std::vector<sPixelBox> boxes = LayerBoxes(LayerAround(shape, look), 3, stage, 100, 100);
    // Two pixels for smoothing, three for the blur.
    EXPECT_EQ(boxes[0].X0, 5);
    EXPECT_EQ(boxes[0].X1, 25);
    // A shape entry opens no layer, so its box stays empty.
    EXPECT_TRUE(boxes[1].Empty());
    // The right edge of 25 is cut to the picture's 12.
    EXPECT_EQ(LayerBoxes(LayerAround(shape, look), 3, stage, 12, 12)[0].X1, 12);
}

TEST(LayerBoxes, LayersBeyondThePixelBudgetOrTooDeepAreDrawnStraight)
{
    sDrawnShape shape;
    shape.Shape.Bounds = {0, 20 * 6000, 0, 20 * 4000};
    sAffine stage;
    stage.A = stage.D = 1.0 / 20;
    sLayerLook look;
    look.BlendMode = eBlendMode::Multiply;
    tDrawList list;
    // No EndLayer follows, so the layers are still open when the list ends and the outermost must
    // get its box all the same.
    for (int i = 0; i < 3; ++i)  // three layers of 24 M pixels each, nested
        list.push_back({eDrawKind::BeginLayer, nullptr, sAffine(), sColorMix(), std::make_shared<sLayerLook>(look)});
    list.push_back({eDrawKind::Shape, &shape, sAffine(), sColorMix(), nullptr});
    std::vector<sPixelBox> boxes = LayerBoxes(list, list.size(), stage, 6000, 4000);
    EXPECT_FALSE(boxes[0].Empty()) << "the outermost has the budget";
    EXPECT_TRUE(boxes[1].Empty());
    EXPECT_TRUE(boxes[2].Empty());

    // About ten pixels square, so the pixel budget plays no part and only the nesting depth can
    // empty a box.
    shape.Shape.Bounds = {0, 200, 0, 200};
    tDrawList deep;
    for (size_t i = 0; i < MaxOpenLayers + 2; ++i)
        deep.push_back({eDrawKind::BeginLayer, nullptr, sAffine(), sColorMix(), std::make_shared<sLayerLook>(look)});
    deep.push_back({eDrawKind::Shape, &shape, sAffine(), sColorMix(), nullptr});
    boxes = LayerBoxes(deep, deep.size(), stage, 100, 100);
    // Depth counts from the outermost layer, so this index is the last one allowed.
    EXPECT_FALSE(boxes[MaxOpenLayers - 1].Empty());
    EXPECT_TRUE(boxes[MaxOpenLayers].Empty());
}

TEST(ScalingGrid, KeepsThePartsOutsideTheGridAtTheirSize)
{
    // At 2.5 the 800 twips become 2000. The two corners keep 160 each, and the middle 480 stretch
    // over the remaining 1680, a factor of 3.5: 400 maps to 160 + 240 * 3.5 = 1000. At 0.1 the
    // whole is 80, less than the corners' 320, so everything is scaled evenly.
    sGridAxis wide{0, 160, 640, 800, 2.5}, narrow{0, 160, 640, 800, 0.1};
    const struct {
        const sGridAxis& Axis;
        double From, To;
    } cases[] = {
        {wide, 0, 0},      {wide, 160, 160},  {wide, 400, 1000},
        {wide, 640, 1840}, {wide, 800, 2000},  // the corner keeps its 160 twips
        {narrow, 800, 80}, {narrow, 160, 16},  // too small for the corners: all scales
    };
    for (const auto& test : cases)
        EXPECT_DOUBLE_EQ(test.Axis.Map(test.From), test.To) << test.From << " at " << test.Axis.Scale;

    sGridMapping mapping;
    sAffine turned;
    // A non-zero B turns or skews the axes, and the grid is then refused, though the same grid and
    // extent suit the axes above.
    turned.B = 0.5;
    sBounds extent;
    extent.AddRect({0, 800, 0, 800}, sAffine());
    EXPECT_FALSE(GridMappingOf({160, 640, 160, 640}, extent, turned, mapping));
    EXPECT_FALSE(GridMappingOf({160, 640, 160, 640}, extent, sAffine(), mapping)) << "not scaled";
}

}  // namespace

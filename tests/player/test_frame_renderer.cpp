// The renderer alone, with shapes and draw lists made by hand: colours,
// curves, masks and input that cannot be drawn sensibly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr uint32_t Background = 0x000000;

// Pictures of 100 × 100 pixels with 20 twips a pixel: twips 0..2000.
sAffine Stage()
{
    sAffine stage;
    stage.A = stage.D = 1 / 20.0;
    return stage;
}

sContour Box(double left, double top, double right, double bottom)
{
    sContour box;
    box.Start = {left, top};
    for (sPoint corner : {sPoint{right, top}, sPoint{right, bottom}, sPoint{left, bottom}, sPoint{left, top}})
        box.Segments.push_back({corner, corner, false});
    return box;
}

// A shape of one fill whose area has these contours.
sDrawnShape Filled(uint32_t argb, std::vector<sContour> contours)
{
    sDrawnShape shape;
    sFillStyle fill;
    fill.Color = argb;
    shape.Shape.Fills.push_back(fill);
    shape.Outline.Areas.push_back({1, std::move(contours)});
    return shape;
}

sLineStyle Line(uint16_t width, uint32_t argb)
{
    sLineStyle line;
    line.Width = width;
    line.Color = argb;
    return line;
}

sDrawItem Item(eDrawKind kind, const sDrawnShape* shape, const sAffine& matrix = sAffine())
{
    sDrawItem item;
    item.Kind = kind;
    item.Shape = shape;
    item.Matrix = matrix;
    return item;
}

class Renderer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Picture.Resize(100, 100)); }

    void Draw(const tDrawList& list) { ASSERT_TRUE(RenderFrame(list, Stage(), Background, Picture)); }

    // 0xRRGGBB of a pixel.
    uint32_t At(int x, int y) const { return Picture.Row(y)[x] & 0xFFFFFF; }

    size_t CountOf(uint32_t rgb) const
    {
        size_t count = 0;
        for (int y = 0; y < Picture.Height(); ++y) {
            for (int x = 0; x < Picture.Width(); ++x)
                count += At(x, y) == rgb;
        }
        return count;
    }

    // The rows of column x in colour rgb, when they follow one another.
    struct sRun {
        int First = -1, Length = 0;
    };
    sRun RunIn(int x, uint32_t rgb) const
    {
        sRun run;
        for (int y = 0; y < Picture.Height(); ++y) {
            if (At(x, y) != rgb)
                continue;
            if (run.Length > 0 && run.First + run.Length != y)
                return {};  // a second run
            if (run.Length++ == 0)
                run.First = y;
        }
        return run;
    }

    cFrameBuffer Picture;
    // Red over pixels 10..29 × 10..29, green over 50..89 × 50..89.
    sDrawnShape Red = Filled(0xFFFF0000, {Box(200, 200, 600, 600)});
    sDrawnShape Green = Filled(0xFF00FF00, {Box(1000, 1000, 1800, 1800)});
};

}  // namespace

TEST_F(Renderer, FillsTheBackgroundAndTheShapesInOrder)
{
    sDrawnShape cover = Filled(0xFF0000FF, {Box(400, 400, 1200, 1200)});
    Draw({Item(eDrawKind::Shape, &Red), Item(eDrawKind::Shape, &Green), Item(eDrawKind::Shape, &cover)});
    EXPECT_EQ(At(0, 0), Background);
    EXPECT_EQ(At(15, 15), 0xFF0000u);
    EXPECT_EQ(At(25, 25), 0x0000FFu);  // the later shape covers the earlier
    EXPECT_EQ(At(80, 80), 0x00FF00u);
    EXPECT_EQ(CountOf(0xFF0000), 20u * 20 - 10 * 10);
}

TEST_F(Renderer, ColorTransformsAndAlphaBlend)
{
    sColorMix halfAlpha;
    halfAlpha.Multiply[3] = 0.5;
    sColorMix blueAdded;
    blueAdded.Add[2] = 255;
    sDrawItem faded = Item(eDrawKind::Shape, &Red);
    faded.Color = halfAlpha;
    sDrawItem changed = Item(eDrawKind::Shape, &Green);
    changed.Color = blueAdded;
    Draw({faded, changed});
    uint32_t half = At(15, 15);
    EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2) << std::hex << half;
    EXPECT_EQ(half & 0xFFFF, 0u);
    EXPECT_EQ(At(70, 70), 0x00FFFFu);
}

TEST_F(Renderer, HolesStayOpenAndCurvesReachTheirApex)
{
    // A quadratic curve from (0, 1800) over (1000, -200) to (2000, 1800)
    // peaks at y = 800 twips, pixel row 40; the straight line closes it.
    sContour arch;
    arch.Start = {0, 1800};
    arch.Segments = {{{1000, -200}, {2000, 1800}, true}, {{0, 1800}, {0, 1800}, false}};
    sDrawnShape arched = Filled(0xFFFFFFFF, {arch, Box(800, 1200, 1200, 1600)});
    Draw({Item(eDrawKind::Shape, &arched)});
    EXPECT_EQ(At(50, 41), 0xFFFFFFu);
    EXPECT_EQ(At(50, 38), Background);
    EXPECT_EQ(At(50, 70), Background);  // in the hole
    EXPECT_EQ(At(30, 70), 0xFFFFFFu);
}

TEST_F(Renderer, WithoutAntiAliasingPixelsAreCoveredWholeOrNotAtAll)
{
    // A curved arch with a line: smoothed, its edges mix white with the
    // background; without anti-aliasing no pixel does.
    sContour arch;
    arch.Start = {0, 1800};
    arch.Segments = {{{1000, -200}, {2000, 1800}, true}, {{0, 1800}, {0, 1800}, false}};
    sDrawnShape arched = Filled(0xFFFFFFFF, {arch});
    arched.Shape.Lines = {Line(60, 0xFFFFFFFF)};
    arched.Outline.Strokes = {{1, {arch}}};
    cFrameRenderer renderer;
    for (bool antiAliased : {true, false}) {
        renderer.AntiAliased = antiAliased;
        ASSERT_TRUE(renderer.Render({Item(eDrawKind::Shape, &arched)}, Stage(), Background, Picture));
        size_t mixed = Picture.Width() * Picture.Height() - CountOf(Background) - CountOf(0xFFFFFF);
        EXPECT_EQ(mixed > 0, antiAliased) << mixed;
    }
}

TEST_F(Renderer, LinesScaleWithTheTransformAndAreAtLeastOnePixelWide)
{
    sDrawnShape lines;
    lines.Shape.Lines = {Line(1, 0xFFFFFFFF), Line(200, 0xFF00FF00)};
    sContour thinPath, widePath;
    thinPath.Start = {200, 210};
    thinPath.Segments = {{{1800, 210}, {1800, 210}, false}};
    widePath.Start = {200, 1200};
    widePath.Segments = {{{1800, 1200}, {1800, 1200}, false}};
    lines.Outline.Strokes = {{1, {thinPath}}, {2, {widePath}}};
    // The hairline lies on the centre of pixel row 10 and covers it alone.
    Draw({Item(eDrawKind::Shape, &lines)});
    sRun thin = RunIn(50, 0xFFFFFF);
    EXPECT_EQ(thin.Length, 1);
    EXPECT_EQ(thin.First, 10);
    // 200 twips: 10 pixels, rows 55..64, with round caps past the ends.
    sRun wide = RunIn(50, 0x00FF00);
    EXPECT_EQ(wide.Length, 10);
    EXPECT_EQ(wide.First, 55);
    EXPECT_EQ(At(7, 60), 0x00FF00u);

    // At half the size the wide line is 5 pixels wide, rows 27.5 to 32.5;
    // the hairline, centred at row 5.25, still covers one pixel's worth
    // of the column.
    sAffine half;
    half.A = half.D = 0.5;
    ASSERT_TRUE(RenderFrame({Item(eDrawKind::Shape, &lines, half)}, Stage(), Background, Picture));
    double hairline = 0;
    for (int y = 0; y < 20; ++y)
        hairline += (At(25, y) & 0xFF) / 255.0;
    EXPECT_NEAR(hairline, 1, 0.05);
    wide = RunIn(25, 0x00FF00);
    EXPECT_EQ(wide.Length, 4) << "rows 27 and 32 are half covered";
    EXPECT_EQ(wide.First, 28);
}

TEST_F(Renderer, FillsSharingAnEdgeMeetWithoutASeam)
{
    // A square of two white triangles whose shared edge runs diagonally
    // through pixels, over the black background: each pixel along the edge
    // is covered part by one fill and the rest by the other, so it is as
    // white as the triangles' insides.
    sContour upper, lower;
    upper.Start = {200, 200};
    for (sPoint corner : {sPoint{1800, 200}, sPoint{200, 1700}, sPoint{200, 200}})
        upper.Segments.push_back({corner, corner, false});
    lower.Start = {1800, 200};
    for (sPoint corner : {sPoint{1800, 1700}, sPoint{200, 1700}, sPoint{1800, 200}})
        lower.Segments.push_back({corner, corner, false});
    sDrawnShape square;
    sFillStyle white;
    white.Color = 0xFFFFFFFF;
    square.Shape.Fills = {white, white};
    square.Outline.Areas = {{1, {upper}}, {2, {lower}}};
    Draw({Item(eDrawKind::Shape, &square)});
    for (int y = 11; y < 84; ++y) {
        for (int x = 11; x < 89; ++x)
            ASSERT_GE(At(x, y) & 0xFF, 0xFDu) << x << "," << y;
    }
}

TEST_F(Renderer, LinesFilledWithAGradientShowItAlongThem)
{
    // A line 10 pixels wide across the picture, black to white from left
    // to right (the gradient square spans the picture).
    sLineStyle line = Line(200, 0xFF808080);
    line.Filled = true;
    line.Fill.Kind = eFillKind::Gradient;
    line.Fill.Stops = {{0, 0xFF000000}, {255, 0xFFFFFFFF}};
    line.Fill.Matrix.ScaleX = line.Fill.Matrix.ScaleY = 1000 / 16384.0;
    line.Fill.Matrix.TranslateX = line.Fill.Matrix.TranslateY = 1000;
    sDrawnShape shape;
    shape.Shape.Lines = {line};
    sContour across;
    across.Start = {0, 1000};
    across.Segments = {{{2000, 1000}, {2000, 1000}, false}};
    shape.Outline.Strokes = {{1, {across}}};
    Draw({Item(eDrawKind::Shape, &shape)});
    EXPECT_LT(At(3, 50) & 0xFF, 0x10u);
    EXPECT_NEAR(static_cast<int>(At(50, 50) & 0xFF), 128, 4);
    EXPECT_GT(At(96, 50) & 0xFF, 0xF0u);
    EXPECT_EQ(At(50, 40), Background);
}

TEST_F(Renderer, MasksClipWhatTheyCoverAndNest)
{
    // Left half, then top half: nested, only the top left quarter of the
    // green square shows; after both end, red shows whole.
    sDrawnShape left = Filled(0xFF000000, {Box(0, 0, 1400, 2000)});
    sDrawnShape top = Filled(0xFF000000, {Box(0, 0, 2000, 1400)});
    Draw({Item(eDrawKind::BeginMask, &left), Item(eDrawKind::BeginMask, &top), Item(eDrawKind::Shape, &Green),
          Item(eDrawKind::EndMask, nullptr), Item(eDrawKind::EndMask, nullptr), Item(eDrawKind::Shape, &Red)});
    EXPECT_EQ(CountOf(0x00FF00), 20u * 20);
    EXPECT_EQ(At(60, 60), 0x00FF00u);
    EXPECT_EQ(At(80, 60), Background);
    EXPECT_EQ(At(60, 80), Background);
    EXPECT_EQ(CountOf(0xFF0000), 20u * 20);
}

TEST_F(Renderer, UnmatchedMaskEndsAndMasksWithoutShapeDoNoHarm)
{
    // A mask without a shape hides everything up to its end; a stray end
    // changes nothing; a mask left open at the end of the list is no fault.
    Draw({Item(eDrawKind::EndMask, nullptr), Item(eDrawKind::BeginMask, nullptr), Item(eDrawKind::Shape, &Green),
          Item(eDrawKind::EndMask, nullptr), Item(eDrawKind::Shape, &Red), Item(eDrawKind::BeginMask, &Red)});
    EXPECT_EQ(CountOf(0x00FF00), 0u);
    EXPECT_EQ(CountOf(0xFF0000), 20u * 20);
}

TEST_F(Renderer, TransformsThatCannotBeDrawnLeaveTheItemOut)
{
    auto with = [](double sAffine::*field, double value) {
        sAffine matrix;
        matrix.*field = value;
        return matrix;
    };
    sAffine flat;
    flat.B = flat.C = 1;  // both rows alike
    const sAffine matrices[] = {
        with(&sAffine::A, NaN),       with(&sAffine::B, NaN),       with(&sAffine::C, Infinity),
        with(&sAffine::D, -Infinity), with(&sAffine::Tx, NaN),      with(&sAffine::Ty, Infinity),
        with(&sAffine::A, 0),         with(&sAffine::A, 1e-300),    with(&sAffine::A, 1e300),
        flat,
    };
    for (const sAffine& matrix : matrices) {
        sDrawItem item = Item(eDrawKind::Shape, &Red, matrix);
        Draw({item, Item(eDrawKind::BeginMask, &Red, matrix), Item(eDrawKind::Shape, &Green),
              Item(eDrawKind::EndMask, nullptr)});
        // The 1e300 scale can be drawn, but the square lands beyond the
        // coordinate bounds.
        EXPECT_EQ(CountOf(0xFF0000), 0u);
        EXPECT_EQ(CountOf(0x00FF00), 0u) << "a mask that cannot be drawn hides what it masks";
    }
}

TEST_F(Renderer, StyleNumbersOutOfRangeAreLeftOut)
{
    sDrawnShape odd = Filled(0xFFFF0000, {});
    odd.Outline.Areas.push_back({0, {Box(0, 0, 2000, 2000)}});    // fill 0: none
    odd.Outline.Areas.push_back({7, {Box(0, 0, 2000, 2000)}});    // no such fill
    odd.Outline.Strokes.push_back({3, {Box(0, 0, 2000, 2000)}});  // no such line
    sDrawnShape empty;
    Draw({Item(eDrawKind::Shape, &odd), Item(eDrawKind::Shape, &empty), Item(eDrawKind::Shape, nullptr)});
    EXPECT_EQ(CountOf(Background), 100u * 100);
}

TEST_F(Renderer, BitmapFillsWithoutPixelsOrWithAFlatMatrixDrawNothing)
{
    sMovieBitmap empty, pixel;
    pixel.Width = pixel.Height = 1;
    pixel.Pixels = {0xFFFF0000};
    sFillPicture flat;
    flat.Bitmap = &pixel;
    flat.Matrix.A = 0;
    sFillPicture none;
    none.Bitmap = &empty;
    for (const sFillPicture& picture : {flat, none}) {
        sDrawnShape shape = Filled(0xFF808080, {Box(0, 0, 2000, 2000)});
        shape.Shape.Fills[0].Kind = eFillKind::Bitmap;
        shape.Pictures.Fills = {picture};
        Draw({Item(eDrawKind::Shape, &shape)});
        EXPECT_EQ(CountOf(Background), 100u * 100);
    }
}

TEST_F(Renderer, CoordinatesBeyondBoundsAreHeldToThem)
{
    // Points that are no number or lie 10^300 twips away: the contour
    // reaching around everything still covers the picture.
    sDrawnShape distant =
        Filled(0xFFFF0000, {Box(NaN, 0, 400, NaN), Box(-1e300, -1e300, 1e300, 1e300), sContour()});
    sDrawnShape wide;
    wide.Shape.Lines = {Line(65535, 0xFF0000FF)};
    wide.Outline.Strokes = {{1, {Box(-1e300, 5, 1e300, 5)}}};
    sAffine huge;
    huge.A = huge.D = 1e12;
    Draw({Item(eDrawKind::Shape, &distant), Item(eDrawKind::Shape, &wide, huge), Item(eDrawKind::Shape, &Green)});
    EXPECT_EQ(At(70, 70), 0x00FF00u);
    EXPECT_EQ(CountOf(0xFF0000) + CountOf(0x0000FF) + CountOf(0x00FF00), 100u * 100);
}

TEST_F(Renderer, ShapesBeyondTheFramesBudgetOfWorkAreLeftOut)
{
    // The red square's edges are 4 × (1 + 20) pixels of work, the green
    // one's 4 × (1 + 40): the second goes beyond 100.
    ASSERT_TRUE(RenderFrame({Item(eDrawKind::Shape, &Red), Item(eDrawKind::Shape, &Green)}, Stage(), Background,
                            Picture, 100));
    EXPECT_EQ(CountOf(0xFF0000), 20u * 20);
    EXPECT_EQ(CountOf(0x00FF00), 0u);

    // A damaged shape's line zigzagging across the picture 200,000 times,
    // wide: left out whole within the default budget.
    sDrawnShape zigzag;
    zigzag.Shape.Lines = {Line(400, 0xFF0000FF)};
    sContour path;
    for (int i = 1; i <= 200000; ++i) {
        sPoint corner = {i % 2 != 0 ? 2000.0 : 0.0, i % 2 != 0 ? 2000.0 : 0.0};
        path.Segments.push_back({corner, corner, false});
    }
    zigzag.Outline.Strokes = {{1, {path}}};
    Draw({Item(eDrawKind::Shape, &Red), Item(eDrawKind::Shape, &zigzag)});
    EXPECT_EQ(CountOf(0xFF0000), 20u * 20);
    EXPECT_EQ(CountOf(0x0000FF), 0u);
}

TEST(RendererTarget, AnEmptyPictureIsNotDrawn)
{
    cFrameBuffer none;
    EXPECT_FALSE(RenderFrame({}, Stage(), 0, none));
    EXPECT_FALSE(none.Resize(0, 10));
    EXPECT_FALSE(none.Resize(MaxFrameSide + 1, 1));
    EXPECT_TRUE(none.Empty());
}

// Shapes whose records bring new style arrays: the layers they make, how
// they are drawn one after another, within the frame's budget, and hit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "movie_writer/shape_writer.h"
#include "player/actions/shape_hit.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/swf/shape.h"

namespace {

// The shape of a builder's tag, read without damage, ready to draw.
sDrawnShape Drawn(const cShapeBuilder& builder)
{
    std::string body = builder.Body(1, 0, 2000, 0, 2000);
    uint16_t id = 0;
    sDrawnShape drawn;
    EXPECT_TRUE(ReadShape(builder.TagCode(), reinterpret_cast<const uint8_t*>(body.data()), body.size(), id,
                          drawn.Shape));
    drawn.Outline = BuildOutline(drawn.Shape);
    return drawn;
}

using tEnds = std::vector<std::pair<size_t, size_t>>;  // areas and strokes each layer ends at

tEnds LayerEnds(const sShapeOutline& outline)
{
    tEnds ends;
    for (const sOutlineLayer& layer : outline.Layers)
        ends.emplace_back(layer.AreasEnd, layer.StrokesEnd);
    return ends;
}

// Each new style arrays begin a layer where the tables stand; the outline
// keeps the layers that draw something.
TEST(StyleLayers, NewStyleArraysSplitTheShapeIntoLayers)
{
    const uint32_t Red = 0xFFFF0000, Blue = 0xFF0000FF;
    struct sCase {
        const char* Name;
        std::function<void(cShapeBuilder&)> Build;
        std::vector<std::pair<uint32_t, uint32_t>> LaterLayers;  // first fill and line of each
        tEnds Ends;
    };
    const sCase cases[] = {
        {"one layer",
         [=](cShapeBuilder& b) {
             b.Rectangle(0, 0, 100, 100, b.SolidFill(Red), b.Line(20, Blue));
             b.Rectangle(200, 0, 100, 100, b.SolidFill(Blue));
         },
         {},
         {{2, 1}}},
        {"two layers of fills and lines",
         [=](cShapeBuilder& b) {
             b.Rectangle(0, 0, 100, 100, b.SolidFill(Red), b.Line(20, Blue));
             b.NewStyles();
             b.Rectangle(50, 50, 100, 100, b.SolidFill(Blue), b.Line(20, Red));
         },
         {{1, 1}},
         {{1, 1}, {2, 2}}},
        {"lines alone, then fills alone",
         [=](cShapeBuilder& b) {
             b.Rectangle(0, 0, 100, 100, 0, b.Line(20, Blue));
             b.NewStyles();
             b.Rectangle(50, 50, 100, 100, b.SolidFill(Blue));
             b.Rectangle(300, 50, 100, 100, b.SolidFill(Red));
         },
         {{0, 1}},
         {{0, 1}, {2, 1}}},
        {"a layer without edges is left out of the outline",
         [=](cShapeBuilder& b) {
             b.Rectangle(0, 0, 100, 100, b.SolidFill(Red));
             b.NewStyles();
             b.SolidFill(Blue);
             b.Line(20, Blue);
             b.NewStyles();
             b.Rectangle(50, 50, 100, 100, 0, b.Line(20, Red));
         },
         {{1, 0}, {2, 1}},
         {{1, 0}, {1, 1}}},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        cShapeBuilder builder(3);
        test.Build(builder);
        sDrawnShape shape = Drawn(builder);
        std::vector<std::pair<uint32_t, uint32_t>> later;
        for (const sStyleLayer& layer : shape.Shape.LaterLayers)
            later.emplace_back(layer.FirstFill, layer.FirstLine);
        EXPECT_EQ(later, test.LaterLayers);
        EXPECT_EQ(LayerEnds(shape.Outline), test.Ends);
    }
}

sDrawItem Item(const sDrawnShape& shape)
{
    sDrawItem item;
    item.Shape = &shape;
    return item;
}

// Pictures of 100 × 100 pixels with 20 twips a pixel.
class LayeredPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Picture.Resize(100, 100));
        Stage.A = Stage.D = 1 / 20.0;
    }

    void Draw(const tDrawList& list, double maxWork = MaxFrameWork)
    {
        ASSERT_TRUE(RenderFrame(list, Stage, 0x000000, Picture, maxWork));
    }

    uint32_t At(int x, int y) const { return Picture.Row(y)[x] & 0xFFFFFF; }

    cFrameBuffer Picture;
    sAffine Stage;
};

// The second layer's fill covers the first layer's line; its own line
// lies over the first layer's fill.
TEST_F(LayeredPicture, EachLayerIsDrawnWholeOverTheOnesBefore)
{
    cShapeBuilder builder(3);
    // Red over pixels 20..60 with a blue line 4 pixels wide round it; then
    // green over 40..80 with a yellow line.
    builder.Rectangle(400, 400, 800, 800, builder.SolidFill(0xFFFF0000), builder.Line(80, 0xFF0000FF));
    builder.NewStyles();
    builder.Rectangle(800, 800, 800, 800, builder.SolidFill(0xFF00FF00), builder.Line(80, 0xFFFFFF00));
    sDrawnShape shape = Drawn(builder);
    Draw({Item(shape)});
    EXPECT_EQ(At(30, 30), 0xFF0000u);
    EXPECT_EQ(At(20, 30), 0x0000FFu);
    EXPECT_EQ(At(50, 50), 0x00FF00u);
    EXPECT_EQ(At(60, 50), 0x00FF00u);  // the first layer's line, under the second's fill
    EXPECT_EQ(At(40, 50), 0xFFFF00u);  // the second layer's line, over the first's fill
    EXPECT_EQ(At(80, 70), 0xFFFF00u);
}

// Layers of squares and their lines on a grid of 10 × 10 cells, layer
// after layer over the cells in turn: each cell shows the last layer
// drawn on it.
sDrawnShape GridLayers(int layers)
{
    cShapeBuilder builder(3);
    for (int layer = 0; layer < layers; ++layer) {
        if (layer > 0)
            builder.NewStyles();
        int cell = layer % 100;
        uint32_t fill = builder.SolidFill(0xFF000000 | static_cast<uint32_t>(layer) << 4);
        builder.Rectangle(cell % 10 * 200 + 20, cell / 10 * 200 + 20, 160, 160, fill, builder.Line(20, 0xFFFFFFFF));
    }
    return Drawn(builder);
}

TEST_F(LayeredPicture, TenThousandLayersDrawWithinTheBudget)
{
    sDrawnShape shape = GridLayers(10000);
    ASSERT_EQ(shape.Outline.Layers.size(), 10000u);
    Draw({Item(shape)});
    for (int cell = 0; cell < 100; ++cell)
        EXPECT_EQ(At(cell % 10 * 10 + 5, cell / 10 * 10 + 5), static_cast<uint32_t>(9900 + cell) << 4) << cell;
}

// A layer whose lines zigzag across the picture goes beyond the budget:
// it is left out, and the layers and shapes after it are drawn.
TEST_F(LayeredPicture, ALayerBeyondTheBudgetIsLeftOutAlone)
{
    cShapeBuilder builder(3);
    builder.Rectangle(200, 200, 400, 400, builder.SolidFill(0xFFFF0000));
    builder.NewStyles();
    builder.Style(0, 0, builder.Line(400, 0xFF0000FF)).MoveTo(0, 0);
    for (int i = 1; i <= 50; ++i)
        builder.LineTo(i % 2 != 0 ? 2000 : 0, i % 2 != 0 ? 2000 : 0);
    builder.NewStyles();
    builder.Rectangle(1000, 200, 400, 400, builder.SolidFill(0xFF00FF00));
    sDrawnShape shape = Drawn(builder);
    cShapeBuilder after(3);
    after.Rectangle(200, 1000, 400, 400, after.SolidFill(0xFFFFFF00));
    sDrawnShape next = Drawn(after);
    // The squares' edges are 4 × (1 + 20) pixels of work each, the
    // zigzag's 2 × 50 × (1 + 200 + 20).
    Draw({Item(shape), Item(next)}, 3000);
    EXPECT_EQ(At(15, 15), 0xFF0000u);
    EXPECT_EQ(At(55, 15), 0x00FF00u);
    EXPECT_EQ(At(15, 55), 0xFFFF00u);
    EXPECT_EQ(At(50, 50), 0x000000u);  // the zigzag
    Draw({Item(shape), Item(next)});
    EXPECT_EQ(At(50, 50), 0x0000FFu);
}

// Weighing the layers left out is bounded too: beyond twice the budget and
// two edges across the picture (2 × 100 + 2 × 400 here), the rest of the
// list is left out.
TEST_F(LayeredPicture, WeighingTheLayersLeftOutIsBounded)
{
    cShapeBuilder zigzag(3);
    // Weighed until it goes beyond the budget: one edge, 2 × (1 + 200 + 20).
    zigzag.Style(0, 0, zigzag.Line(400, 0xFF0000FF)).MoveTo(0, 0);
    for (int i = 1; i <= 50; ++i)
        zigzag.LineTo(i % 2 != 0 ? 2000 : 0, i % 2 != 0 ? 2000 : 0);
    sDrawnShape heavy = Drawn(zigzag);
    cShapeBuilder square(3);
    square.Rectangle(1000, 200, 400, 400, square.SolidFill(0xFFFF0000));
    sDrawnShape red = Drawn(square);
    Draw({Item(heavy), Item(heavy), Item(red)}, 100);
    EXPECT_EQ(At(55, 15), 0xFF0000u);
    Draw({Item(heavy), Item(heavy), Item(heavy), Item(red)}, 100);
    EXPECT_EQ(At(55, 15), 0x000000u);
}

// A point hits a shape inside any layer's fills or on any layer's lines;
// fills of different layers do not cancel each other where they overlap.
TEST(StyleLayers, HitTestsTakeEveryLayer)
{
    cShapeBuilder builder(3);
    builder.Rectangle(0, 0, 1000, 1000, builder.SolidFill(0xFFFF0000));
    builder.NewStyles();
    builder.Rectangle(500, 500, 1000, 1000, builder.SolidFill(0xFF00FF00), builder.Line(200, 0xFF0000FF));
    builder.Rectangle(3000, 0, 500, 500, 0, builder.Line(200, 0xFF0000FF));
    sShape shape = Drawn(builder).Shape;
    const struct {
        double X, Y;
        bool Hit;
    } cases[] = {
        {250, 250, true},    // the first layer's fill
        {750, 750, true},    // both layers' fills
        {1250, 1250, true},  // the second layer's fill
        {1550, 1000, true},  // the second layer's line
        {3050, 250, true},   // a line alone
        {3250, 250, false},  // inside that line, where nothing is filled
        {250, 1250, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.X) + ", " + std::to_string(test.Y));
        size_t edges = 0;
        EXPECT_EQ(ShapeContains(shape, test.X, test.Y, edges), test.Hit);
        EXPECT_EQ(edges, shape.Edges.size());
    }
}

}  // namespace

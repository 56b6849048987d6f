/*
 * Runs vector shapes from tag bytes to drawable outlines and checks the result of each stage. A
 * builder writes the body of a shape or morph tag, the reader turns it back into fills, lines and
 * edges, and the outline step joins those edges into contours for a fill and paths for a line.
 * Morph shapes take one more step, which blends their start and end at a ratio from 0 to 65535
 * into an ordinary shape. Coordinates and widths are in twips, and style numbers count from 1,
 * with 0 for no style. Some tests cut the data short and expect a failed read that keeps the edges
 * read until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "movie_writer/shape_writer.h"
#include "player/swf/morph_shape.h"
#include "player/swf/shape.h"
#include "player/render/shape_outline.h"

namespace {

// The pointer reaches into the string's own buffer, so the string has to outlive its use. Callers
// keep the body in a named variable for that reason and do not pass a temporary.
const uint8_t* Bytes(const std::string& data)
{
    return reinterpret_cast<const uint8_t*>(data.data());
}

// The shape of a builder's tag, read without damage.
sShape Read(const cShapeBuilder& builder)
{
    // The numbers are the shape's id, then XMin, XMax, YMin and YMax. The edges need not lie
    // within these bounds: several tests draw outside them.
    std::string body = builder.Body(1, 0, 1000, 0, 1000);
    uint16_t id = 0;
    sShape shape;
    // EXPECT and not ASSERT, because a fatal assertion returns from the function without a value
    // and this one has to return a shape. A failed read is reported and the test goes on with what
    // was read.
    EXPECT_TRUE(ReadShape(builder.TagCode(), Bytes(body), body.size(), id, shape));
    return shape;
}

// Writes both builders into one morph body and reads it back. With expectRead false the read has
// to fail, and the partly filled morph is still returned so that a test can look at what was kept.
sMorphShape ReadMorph(const cShapeBuilder& start, const cShapeBuilder& end, bool expectRead = true)
{
    std::string body = start.MorphBody(1, end, 0, 1000, 0, 1000);
    uint16_t id = 0;
    sMorphShape morph;
    EXPECT_EQ(ReadMorphShape(start.MorphTagCode(), Bytes(body), body.size(), id, morph), expectRead);
    return morph;
}

using tPoints = std::vector<std::pair<double, double>>;

// Lists the start and then the end of each segment, so n segments give n + 1 points and a closed
// contour names its first point twice. Control points are left out, so curves need checks of their
// own.
tPoints Points(const sContour& contour)
{
    tPoints points = {{contour.Start.X, contour.Start.Y}};
    for (const sSegment& segment : contour.Segments)
        points.emplace_back(segment.To.X, segment.To.Y);
    return points;
}

// Lists both ends of each edge, so edges that follow one another repeat the point they share. A
// move of the pen shows as a pair whose second point differs from the next edge's first.
tPoints EdgePoints(const std::vector<sShapeEdge>& edges)
{
    tPoints points;
    for (const sShapeEdge& edge : edges) {
        points.emplace_back(edge.From.X, edge.From.Y);
        points.emplace_back(edge.To.X, edge.To.Y);
    }
    return points;
}

// Twice the area a contour of straight segments encloses: above 0 when it
// runs clockwise on the screen (y downwards).
double Orientation(const sContour& contour)
{
    // Sums the cross products of neighbouring points. For the rectangle (0, 0), (100, 0), (100,
    // 50), (0, 50) the terms are 0, 5000, 5000 and 0, which is twice its area of 5000. The last
    // segment has to lead back to the start, since no closing term is added here.
    double sum = 0;
    sPoint from = contour.Start;
    for (const sSegment& segment : contour.Segments) {
        sum += from.X * segment.To.Y - segment.To.X * from.Y;
        from = segment.To;
    }
    return sum;
}

// Whether the even-odd rule fills point with these contours of straight
// segments.
bool Filled(const std::vector<sContour>& contours, double x, double y)
{
    bool inside = false;
    for (const sContour& contour : contours) {
        sPoint from = contour.Start;
        for (const sSegment& segment : contour.Segments) {
            const sPoint& to = segment.To;
            // Counts the segments that cross the horizontal line through the point to its right.
            // One end counts as above only when its y is strictly greater, so a corner lying
            // exactly on the line is not counted twice, and a horizontal segment never gets as far
            // as the division by to.Y - from.Y.
            if ((from.Y > y) != (to.Y > y) && x < from.X + (y - from.Y) * (to.X - from.X) / (to.Y - from.Y))
                inside = !inside;
            from = to;
        }
    }
    return inside;
}

// Compares exactly, without a tolerance, so the last segment has to end on the very same
// coordinates as the start. A contour without segments counts as not closed, and the check for
// that comes first because back() needs an element.
bool EndsAtStart(const sContour& contour)
{
    return !contour.Segments.empty() && contour.Segments.back().To.X == contour.Start.X &&
           contour.Segments.back().To.Y == contour.Start.Y;
}

}  // namespace

TEST(ShapeReading, EveryVersionReadsItsStylesAndEdges)
{
    struct sCase {
        int Version;
        uint16_t Code;
        uint32_t Read;  // the colour 0x80112233 as read
    };
    // The first two versions store colours without alpha, so 0x80112233 comes back opaque as
    // 0xFF112233. The later two keep the alpha of 0x80.
    for (const sCase& test : {sCase{1, 2, 0xFF112233}, sCase{2, 22, 0xFF112233}, sCase{3, 32, 0x80112233},
                              sCase{4, 83, 0x80112233}}) {
        SCOPED_TRACE(test.Version);
        cShapeBuilder builder(test.Version);
        uint32_t fill = builder.SolidFill(0x80112233);
        uint32_t line = builder.Line(40, 0x80445566);
        // The arguments are left, top, width and height: 10 + 100 gives the right side at 110 and
        // 20 + 50 the bottom at 70.
        builder.Rectangle(10, 20, 100, 50, fill, line);
        EXPECT_EQ(builder.TagCode(), test.Code);
        std::string body = builder.Body(7, -10, 120, 0, 80);
        uint16_t id = 0;
        sShape shape;
        ASSERT_TRUE(ReadShape(test.Code, Bytes(body), body.size(), id, shape));
        EXPECT_EQ(id, 7);
        EXPECT_EQ(shape.Bounds.XMin, -10);
        EXPECT_EQ(shape.Bounds.XMax, 120);
        EXPECT_EQ(shape.Bounds.YMax, 80);
        // Only the version 4 tag has a field for edge bounds. For the earlier ones the reader has
        // to fill them from the shape's bounds, so the same value is expected throughout.
        EXPECT_EQ(shape.EdgeBounds.XMin, -10);
        ASSERT_EQ(shape.Fills.size(), 1u);
        EXPECT_EQ(shape.Fills[0].Kind, eFillKind::Solid);
        EXPECT_EQ(shape.Fills[0].Color, test.Read);
        ASSERT_EQ(shape.Lines.size(), 1u);
        EXPECT_EQ(shape.Lines[0].Width, 40);
        // The line's colour follows the same alpha rule as the fill: the top byte is taken from
        // the expected fill colour, giving 0xFF445566 or 0x80445566.
        EXPECT_EQ(shape.Lines[0].Color, (test.Read & 0xFF000000) | 0x445566);
        EXPECT_EQ(EdgePoints(shape.Edges),
                  (tPoints{{10, 20}, {110, 20}, {110, 20}, {110, 70}, {110, 70}, {10, 70}, {10, 70}, {10, 20}}));
        for (const sShapeEdge& edge : shape.Edges) {
            EXPECT_FALSE(edge.Curved);
            // The rectangle is drawn clockwise with y downwards, which leaves its inside on the
            // right of each edge. That side is Fill1, and the left side, Fill0, stays without a
            // fill.
            EXPECT_EQ(edge.Fill0, 0u);
            EXPECT_EQ(edge.Fill1, 1u);
            EXPECT_EQ(edge.Line, 1u);
        }
    }
}

TEST(ShapeReading, EdgeKindsMovesAndLongDeltas)
{
    cShapeBuilder builder;
    uint32_t fill = builder.SolidFill(0xFF000000);
    // One horizontal, one vertical and one slanted line, which the format encodes in different
    // ways. The first spans 30500 twips and the last runs by -30020 and -19950, so large deltas of
    // both signs are covered.
    builder.Style(0, fill, 0).MoveTo(-500, -300).LineTo(30000, -300).LineTo(30000, 20000).LineTo(-20, 50);
    // Takes the control point first and the end point second. The second curve returns to its own
    // start at (7, 8), and the reader must keep it as an edge even though its ends coincide. The
    // move before it adds no edge.
    builder.CurveTo(-600, 40, -500, -300).MoveTo(7, 8).CurveTo(9, 9, 7, 8);
    sShape shape = Read(builder);
    EXPECT_EQ(EdgePoints(shape.Edges), (tPoints{{-500, -300}, {30000, -300}, {30000, -300}, {30000, 20000},
                                                {30000, 20000}, {-20, 50}, {-20, 50}, {-500, -300}, {7, 8}, {7, 8}}));
    ASSERT_EQ(shape.Edges.size(), 5u);
    EXPECT_FALSE(shape.Edges[2].Curved);
    EXPECT_TRUE(shape.Edges[3].Curved);
    EXPECT_EQ(shape.Edges[3].Control.X, -600);
    EXPECT_EQ(shape.Edges[3].Control.Y, 40);
    EXPECT_EQ(shape.Edges[4].Control.X, 9);
}

TEST(ShapeReading, NewStylesAreAppendedAndNumberedAbsolutely)
{
    for (int version : {2, 3, 4}) {
        SCOPED_TRACE(version);
        cShapeBuilder builder(version);
        builder.Rectangle(0, 0, 10, 10, builder.SolidFill(0xFFFF0000), builder.Line(20, 0xFF000000));
        // From here on the builder numbers its styles from 1 again, as the tag does after new
        // style arrays.
        builder.MoveTo(1, 1).NewStyles();  // the new arrays start inside a byte
        builder.SolidFill(0xFF00FF00);
        uint32_t blue = builder.SolidFill(0xFF0000FF);
        uint32_t line = builder.Line(60, 0xFFFFFFFF);
        // Blue is number 2 within the new arrays. The reader puts them behind the one fill already
        // there, so it becomes 1 + 2 = 3, found at index 2 of Fills. The new line becomes 1 + 1 =
        // 2 in the same way.
        EXPECT_EQ(blue, 2u);
        builder.Rectangle(20, 0, 10, 10, blue, line);
        sShape shape = Read(builder);
        ASSERT_EQ(shape.Fills.size(), 3u);
        EXPECT_EQ(shape.Fills[2].Color, 0xFF0000FFu);
        ASSERT_EQ(shape.Lines.size(), 2u);
        EXPECT_EQ(shape.Lines[1].Width, 60);
        ASSERT_EQ(shape.Edges.size(), 8u);
        // Edge 3 is the last one of the first rectangle, and its numbers must not shift when the
        // later arrays are added. Edge 4 is the first one that uses the new styles.
        EXPECT_EQ(shape.Edges[3].Fill1, 1u);
        EXPECT_EQ(shape.Edges[3].Line, 1u);
        EXPECT_EQ(shape.Edges[4].Fill1, 3u);
        EXPECT_EQ(shape.Edges[4].Line, 2u);
        EXPECT_EQ(shape.Edges[4].From.X, 20);
    }
}

TEST(ShapeReading, StyleNumbersBeyondTheArraysAreNone)
{
    cShapeBuilder builder;
    builder.SolidFill(0xFFFF0000);
    builder.SolidFill(0xFF00FF00);
    builder.Line(20, 0xFF000000);
    builder.Line(20, 0xFF000000);
    // Numbering two styles takes two bits, and two bits can also hold a 3, so the tag can name a
    // style that does not exist. Fill0 and the line do so here, while Fill1 names a real fill and
    // has to survive beside them.
    builder.Style(3, 2, 3).MoveTo(0, 0).LineTo(10, 10);
    sShape shape = Read(builder);
    ASSERT_EQ(shape.Edges.size(), 1u);
    EXPECT_EQ(shape.Edges[0].Fill0, 0u);
    EXPECT_EQ(shape.Edges[0].Fill1, 2u);
    EXPECT_EQ(shape.Edges[0].Line, 0u);
}

// The four bitmap fill types: repeating or clipped, smoothed or not; each
// keeps its bitmap and the matrix that places it.
TEST(ShapeReading, BitmapFillsKeepTheirBitmapMatrixAndModes)
{
    const struct {
        uint8_t Type;
        bool Repeats, Smoothed;
    } cases[] = {{0x40, true, true}, {0x41, false, true}, {0x42, true, false}, {0x43, false, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Type);
        cShapeBuilder builder(3);
        builder.Rectangle(0, 0, 10, 10, builder.Fill(BitmapFill(12, 2.5, -40, 60, test.Type)));
        sShape shape = Read(builder);
        ASSERT_EQ(shape.Fills.size(), 1u);
        const sFillStyle& fill = shape.Fills[0];
        EXPECT_EQ(fill.Kind, eFillKind::Bitmap);
        EXPECT_EQ(fill.BitmapId, 12);
        // The builder is given 2.5 twips-free units per bitmap pixel and the matrix maps pixels to
        // twips, 20 to a pixel, so the scale is 2.5 * 20 = 50. The offsets -40 and 60 are in twips
        // already and pass through unchanged.
        EXPECT_DOUBLE_EQ(fill.Matrix.ScaleX, 50);
        EXPECT_DOUBLE_EQ(fill.Matrix.ScaleY, 50);
        EXPECT_EQ(fill.Matrix.TranslateX, -40);
        EXPECT_EQ(fill.Matrix.TranslateY, 60);
        EXPECT_EQ(fill.BitmapRepeats, test.Repeats);
        EXPECT_EQ(fill.BitmapSmoothed, test.Smoothed);
    }
}

// Gradients keep their form, stops, spread, focal point and matrix; a
// morph shape blends stops and matrices.
TEST(ShapeReading, GradientFillsKeepTheirLayout)
{
    cShapeBuilder builder(4);
    // The last three numbers are the left, the top and the size of the gradient's square. The
    // gradient's own space is 32768 wide and centred on 0, so the scale is 3276 / 32768, about
    // 0.1, and the x offset is the square's centre, -100 + 3276 / 2 = 1538.
    sTestFill linear = GradientFill(0x10, {{0, 0xFF000000}, {200, 0x80FFFFFF}}, -100, 0, 3276);
    linear.Spread = 1;
    linear.Interpolation = 1;
    builder.Fill(linear);
    // A gradient with a focal point and a single stop, placed after the first one, so it is read
    // properly only if the first was read to its exact end.
    builder.Rectangle(0, 0, 10, 10, builder.Fill(GradientFill(0x13, {{10, 0xFF102030}}, 0, 0, 32768)));
    sShape shape = Read(builder);
    ASSERT_EQ(shape.Fills.size(), 2u);
    const sFillStyle& first = shape.Fills[0];
    EXPECT_FALSE(first.Radial);
    EXPECT_EQ(first.Spread, eGradientSpread::Reflect);
    EXPECT_TRUE(first.LinearRgb);
    ASSERT_EQ(first.Stops.size(), 2u);
    EXPECT_EQ(first.Stops[1].Ratio, 200);
    EXPECT_EQ(first.Stops[1].Color, 0x80FFFFFFu);
    // A tolerance is needed because 3276 / 32768 is not exactly 0.1 and the matrix stores its
    // scale as a fixed-point number.
    EXPECT_NEAR(first.Matrix.ScaleX, 0.1, 1e-4);
    EXPECT_EQ(first.Matrix.TranslateX, 1538);
    const sFillStyle& focal = shape.Fills[1];
    EXPECT_TRUE(focal.Radial);
    EXPECT_EQ(focal.Spread, eGradientSpread::Pad);
    EXPECT_FALSE(focal.LinearRgb);
    EXPECT_DOUBLE_EQ(focal.Focus, 0.5);

    cShapeBuilder start(3), end(3);
    uint32_t fill = start.Fill(GradientFill(0x12, {{0, 0xFF000000}, {100, 0xFF0000FF}}, 0, 0, 1000));
    end.Fill(GradientFill(0x12, {{50, 0xFFFFFFFF}, {200, 0xFF0000FF}}, 0, 0, 3000));
    start.Rectangle(0, 0, 10, 10, fill);
    end.Rectangle(0, 0, 10, 10, fill);
    // A ratio of 32768 out of 65535 lies just above one half. The stops move from 0 to 50 and from
    // 100 to 200, giving 25 and 150, and black to white comes to 127.502, rounded to 0x80. The
    // matrix scale is blended too: halfway between sizes 1000 and 3000 is 2000.
    sShape middle = MorphShapeAt(ReadMorph(start, end), 32768);
    ASSERT_EQ(middle.Fills.at(0).Stops.size(), 2u);
    EXPECT_EQ(middle.Fills[0].Stops[0].Ratio, 25);
    EXPECT_EQ(middle.Fills[0].Stops[0].Color, 0xFF808080u);
    EXPECT_EQ(middle.Fills[0].Stops[1].Ratio, 150);
    EXPECT_NEAR(middle.Fills[0].Matrix.ScaleX, 2000 / 32768.0, 1e-4);
}

TEST(ShapeReading, GradientAndBitmapFillsGetStandInColours)
{
    auto gradient = [](uint8_t type, std::vector<std::pair<uint8_t, uint32_t>> stops) {
        sTestFill fill;
        fill.Type = type;
        fill.Stops = std::move(stops);
        return fill;
    };
    sTestFill bitmap;
    bitmap.Type = 0x41;
    bitmap.BitmapId = 9;
    struct sCase {
        sTestFill Fill;
        eFillKind Kind;
        uint32_t Color;
    };
    const std::vector<sCase> cases = {
        {gradient(0x10, {{0, 0xFF000000}, {255, 0xFFFFFFFF}}), eFillKind::Gradient, 0xFF808080},
        {gradient(0x12, {{128, 0x80123456}}), eFillKind::Gradient, 0x80123456},
        // Blue up to 51, blending to red at 102, red after: blue 76.5, red 178.5 of 255.
        {gradient(0x13, {{51, 0xFF0000FF}, {102, 0xFFFF0000}}), eFillKind::Gradient, 0xFFB3004D},
        {bitmap, eFillKind::Bitmap, BitmapStandInColor},
    };
    // Both versions store alpha, which the stop 0x80123456 needs to come back unchanged.
    for (int version : {3, 4}) {
        SCOPED_TRACE(version);
        cShapeBuilder builder(version);
        for (const sCase& test : cases)
            builder.Fill(test.Fill);
        uint32_t last = builder.SolidFill(0xFF010203);  // read in step after the others
        builder.Rectangle(0, 0, 10, 10, last);
        sShape shape = Read(builder);
        ASSERT_EQ(shape.Fills.size(), cases.size() + 1);
        for (size_t i = 0; i < cases.size(); ++i) {
            EXPECT_EQ(shape.Fills[i].Kind, cases[i].Kind) << i;
            EXPECT_EQ(shape.Fills[i].Color, cases[i].Color) << i;
        }
        EXPECT_EQ(shape.Fills.back().Color, 0xFF010203u);
        EXPECT_EQ(shape.Edges.size(), 4u);
    }
}

TEST(ShapeReading, LineStyles2HaveCapsJoinsAndFills)
{
    cShapeBuilder builder(4);
    sTestLine miter;
    miter.Width = 30;
    // As the checks below show, cap 0 is round, 1 is none and 2 is square, and join 1 is a bevel
    // and 2 a miter. The start and end caps differ so that mixing them up would show.
    miter.StartCap = 1;
    miter.EndCap = 2;
    miter.Join = 2;
    // The limit is a fixed-point number with 8 fraction bits: 0x0280 is 640, and 640 / 256 = 2.5.
    miter.MiterLimit = 0x0280;
    miter.NoClose = true;
    miter.Color = 0x40AABBCC;
    sTestLine filled;
    filled.Join = 1;
    filled.HasFill = true;
    filled.Fill.Type = 0x10;
    // Both stops have the same blue, so the mean that serves as the line's plain colour is exactly
    // that blue, with no rounding to allow for.
    filled.Fill.Stops = {{0, 0xFF0000FF}, {255, 0xFF0000FF}};
    builder.Line(miter);
    builder.Line(filled);
    // A plain line behind the filled one is read properly only if the filled line's gradient was
    // consumed to its exact end.
    uint32_t last = builder.Line(50, 0xFF010203);
    builder.Rectangle(0, 0, 10, 10, 0, last);
    sShape shape = Read(builder);
    ASSERT_EQ(shape.Lines.size(), 3u);
    const sLineStyle& first = shape.Lines[0];
    EXPECT_EQ(first.Width, 30);
    EXPECT_EQ(first.Color, 0x40AABBCCu);
    EXPECT_EQ(first.StartCap, eLineCap::None);
    EXPECT_EQ(first.EndCap, eLineCap::Square);
    EXPECT_EQ(first.Join, eLineJoin::Miter);
    EXPECT_DOUBLE_EQ(first.MiterLimit, 2.5);
    EXPECT_TRUE(first.NoClose);
    EXPECT_EQ(shape.Lines[1].Join, eLineJoin::Bevel);
    EXPECT_EQ(shape.Lines[1].Color, 0xFF0000FFu);
    EXPECT_EQ(shape.Lines[1].StartCap, eLineCap::Round);
    EXPECT_TRUE(shape.Lines[1].Filled);
    EXPECT_EQ(shape.Lines[1].Fill.Kind, eFillKind::Gradient);
    EXPECT_EQ(shape.Lines[1].Fill.Stops.size(), 2u);
    EXPECT_FALSE(first.Filled);
    EXPECT_EQ(shape.Lines[2].Color, 0xFF010203u);
    ASSERT_EQ(shape.Edges.size(), 4u);
    EXPECT_EQ(shape.Edges[0].Line, 3u);
}

TEST(ShapeReading, DamagedShapesKeepWhatCameBefore)
{
    for (int version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        cShapeBuilder builder(version);
        uint32_t fill = builder.SolidFill(0xFF00FF00);
        builder.Rectangle(0, 0, 100, 100, fill, builder.Line(20, 0xFF000000));
        // A second figure with a curve and the fill on the other side, so that cuts also fall
        // inside a style change, a move and a curve.
        builder.Style(fill, 0, 0).MoveTo(300, 300).CurveTo(400, 200, 500, 300).LineTo(300, 300);
        std::string body = builder.Body(3, 0, 500, 0, 500);
        uint16_t id = 0;
        sShape whole;
        ASSERT_TRUE(ReadShape(builder.TagCode(), Bytes(body), body.size(), id, whole));
        tPoints wholePoints = EdgePoints(whole.Edges);
        // Tries each length short of the whole body, from no bytes at all up to one byte missing.
        // Even the last of these has to fail, although all edges may have been read by then,
        // because the end of the shape is not complete.
        for (size_t length = 0; length < body.size(); ++length) {
            sShape cut;
            EXPECT_FALSE(ReadShape(builder.TagCode(), Bytes(body), length, id, cut)) << length;
            tPoints points = EdgePoints(cut.Edges);
            // This has to be fatal: std::equal below takes its length from points alone and would
            // run past the end of wholePoints if there were more of them.
            ASSERT_LE(points.size(), wholePoints.size());
            EXPECT_TRUE(std::equal(points.begin(), points.end(), wholePoints.begin())) << length;
            // The result is not looked at. The call checks that a shape cut at this place, with
            // figures left open or styles without edges, can still be turned into an outline.
            BuildOutline(cut);
        }
    }
}

TEST(ShapeReading, UnknownFillTypesAndOtherTagsAreRefused)
{
    cShapeBuilder builder;
    sTestFill unknown;
    unknown.Type = 0x20;
    // The size of a fill of unknown type cannot be told, so nothing behind it can be found either.
    // That is why the shape is expected to have no edges as well as no fills.
    builder.Rectangle(0, 0, 10, 10, builder.Fill(unknown));
    std::string body = builder.Body(1, 0, 10, 0, 10);
    uint16_t id = 0;
    sShape shape;
    EXPECT_FALSE(ReadShape(builder.TagCode(), Bytes(body), body.size(), id, shape));
    EXPECT_TRUE(shape.Fills.empty());
    EXPECT_TRUE(shape.Edges.empty());
    // The same bytes under the tag code of a morph shape: the plain shape reader has to refuse it
    // because of the code, as morph bodies are laid out differently.
    EXPECT_FALSE(ReadShape(SwfTag::DefineMorphShape, Bytes(body), body.size(), id, shape));
}

TEST(ShapeReading, EdgesBeyondTheLimitAreLeftOut)
{
    cBitWriter writer;
    writer.U16(1);
    WriteRect(writer, 0, 10, 0, 10);
    writer.U8(0);  // no fills
    writer.U8(0);  // no lines
    writer.U8(0);  // no index bits
    // Four vertical lines of 1 twip in five bytes, repeated past the limit.
    cBitWriter block;
    // Each edge takes 2 + 4 + 2 + 2 = 10 bits, so four of them fill 40 bits, exactly five bytes.
    // Only because no bits are left over can the blocks be put one after the other as bytes.
    for (int i = 0; i < 4; ++i) {
        block.Bits(0b11, 2);
        // The field holds the width of the delta less 2, so 0 means two bits. A signed two-bit
        // number can still hold the 1 written below.
        block.Bits(0, 4);
        // The first bit says that the line is not a general one, which would carry both deltas,
        // and the second that it is vertical, so only the y delta follows.
        block.Bits(0b01, 2);
        block.Bits(1, 2);
    }
    std::string body = writer.Bytes;
    // The <= adds a further block when the limit is a multiple of 4, so there are always more
    // edges than MaxShapeEdges.
    for (size_t edges = 0; edges <= MaxShapeEdges; edges += 4)
        body += block.Bytes;
    body += std::string(1, '\0');  // the end record
    uint16_t id = 0;
    sShape shape;
    EXPECT_FALSE(ReadShape(SwfTag::DefineShape, Bytes(body), body.size(), id, shape));
    ASSERT_EQ(shape.Edges.size(), MaxShapeEdges);
    // The pen starts at y 0 and goes down 1 twip with each edge, so the last y equals the number
    // of edges. It shows that the first edges were kept, in order, and only those past the limit
    // dropped.
    EXPECT_EQ(shape.Edges.back().To.Y, static_cast<double>(MaxShapeEdges));
}

TEST(ShapeOutline, RectangleIsOneClosedContour)
{
    cShapeBuilder builder;
    builder.Rectangle(0, 0, 100, 50, builder.SolidFill(0xFFFF0000));
    sShapeOutline outline = BuildOutline(Read(builder));
    ASSERT_EQ(outline.Areas.size(), 1u);
    EXPECT_EQ(outline.Areas[0].Fill, 1u);
    ASSERT_EQ(outline.Areas[0].Contours.size(), 1u);
    const sContour& contour = outline.Areas[0].Contours[0];
    EXPECT_EQ(Points(contour), (tPoints{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    EXPECT_GT(Orientation(contour), 0);
    EXPECT_TRUE(outline.Strokes.empty());
}

TEST(ShapeOutline, HolesAreContoursOfTheirOwn)
{
    cShapeBuilder builder;
    uint32_t fill = builder.SolidFill(0xFFFF0000);
    builder.Rectangle(0, 0, 300, 300, fill);
    // The hole drawn clockwise too, with the fill on its left side (fill 0).
    builder.Style(fill, 0, 0).MoveTo(100, 100).LineTo(200, 100).LineTo(200, 200).LineTo(100, 200).LineTo(100, 100);
    sShapeOutline outline = BuildOutline(Read(builder));
    ASSERT_EQ(outline.Areas.size(), 1u);
    const std::vector<sContour>& contours = outline.Areas[0].Contours;
    ASSERT_EQ(contours.size(), 2u);
    for (const sContour& contour : contours) {
        EXPECT_EQ(contour.Segments.size(), 4u);
        EXPECT_TRUE(EndsAtStart(contour));
    }
    // Contours keep the fill on their right. The outer one runs clockwise as drawn, but the hole
    // has its fill on the left, so its edges are turned round and its area comes out negative.
    EXPECT_GT(Orientation(contours[0]), 0);
    EXPECT_LT(Orientation(contours[1]), 0);
    // At y 150, the line to the right of x 50 crosses the sides at 100, 200 and 300, an odd
    // number, so the point is filled. From x 150 only 200 and 300 are left, which puts it in the
    // hole, and from 350 there are none.
    EXPECT_TRUE(Filled(contours, 50, 150));
    EXPECT_FALSE(Filled(contours, 150, 150));
    EXPECT_FALSE(Filled(contours, 350, 150));
}

TEST(ShapeOutline, TouchingFillsAreEachClosed)
{
    cShapeBuilder builder;
    uint32_t red = builder.SolidFill(0xFFFF0000), blue = builder.SolidFill(0xFF0000FF);
    builder.Style(0, red, 0).MoveTo(0, 0).LineTo(100, 0);
    // A change of style leaves the pen where it is, so blue goes on from (100, 0) and red later
    // from (100, 100). Neither fill is closed until the shared edge is drawn.
    builder.Style(0, blue, 0).LineTo(200, 0).LineTo(200, 100).LineTo(100, 100);
    builder.Style(0, red, 0).LineTo(0, 100).LineTo(0, 0);
    // The shared edge, drawn downwards: red on its right, blue on its left.
    builder.Style(blue, red, 0).MoveTo(100, 0).LineTo(100, 100);
    sShapeOutline outline = BuildOutline(Read(builder));
    ASSERT_EQ(outline.Areas.size(), 2u);
    for (const sFilledArea& area : outline.Areas) {
        SCOPED_TRACE(area.Fill);
        ASSERT_EQ(area.Contours.size(), 1u);
        // Each fill has three sides of its own plus the shared edge, which is used twice:
        // downwards for red, as drawn, and upwards for blue. With that reversal both contours run
        // clockwise.
        EXPECT_EQ(area.Contours[0].Segments.size(), 4u);
        EXPECT_TRUE(EndsAtStart(area.Contours[0]));
        EXPECT_GT(Orientation(area.Contours[0]), 0);
    }
    EXPECT_EQ(outline.Areas[0].Fill, red);
    EXPECT_TRUE(Filled(outline.Areas[0].Contours, 50, 50));
    EXPECT_FALSE(Filled(outline.Areas[0].Contours, 150, 50));
    EXPECT_EQ(outline.Areas[1].Fill, blue);
    EXPECT_TRUE(Filled(outline.Areas[1].Contours, 150, 50));
    EXPECT_FALSE(Filled(outline.Areas[1].Contours, 50, 50));
}

TEST(ShapeOutline, EdgesInScrambledOrderAndDirectionStillJoin)
{
    cShapeBuilder builder;
    uint32_t fill = builder.SolidFill(0xFFFF0000);
    builder.Style(0, fill, 0).MoveTo(100, 50).LineTo(0, 50);
    builder.Style(fill, 0, 0).MoveTo(100, 50).LineTo(100, 0);  // drawn against the outline's direction
    builder.Style(0, fill, 0).MoveTo(0, 0).LineTo(100, 0);
    builder.Style(fill, 0, 0).MoveTo(0, 0).LineTo(0, 50);
    sShapeOutline outline = BuildOutline(Read(builder));
    ASSERT_EQ(outline.Areas.size(), 1u);
    ASSERT_EQ(outline.Areas[0].Contours.size(), 1u);
    // The chain starts with the edge drawn first and then looks for an edge that begins where the
    // last one ended. The edges with the fill on the left count reversed: (100, 50) to (100, 0)
    // serves as (100, 0) to (100, 50) and closes the contour.
    EXPECT_EQ(Points(outline.Areas[0].Contours[0]), (tPoints{{100, 50}, {0, 50}, {0, 0}, {100, 0}, {100, 50}}));
}

TEST(ShapeOutline, CurvesKeepTheirControlPoints)
{
    cShapeBuilder builder;
    uint32_t red = builder.SolidFill(0xFFFF0000), blue = builder.SolidFill(0xFF0000FF);
    // The curve between the two fills, with blue above it on the left and red below it on the
    // right. Red uses it as drawn and blue in reverse.
    builder.Style(blue, red, 0).MoveTo(0, 0).CurveTo(50, -50, 100, 0);
    builder.Style(0, red, 0).LineTo(0, 0);
    builder.Style(0, blue, 0).MoveTo(0, 0).CurveTo(50, -100, 100, 0);
    sShapeOutline outline = BuildOutline(Read(builder));
    ASSERT_EQ(outline.Areas.size(), 2u);
    const sContour& redContour = outline.Areas[0].Contours.at(0);
    ASSERT_EQ(redContour.Segments.size(), 2u);
    EXPECT_TRUE(redContour.Segments[0].Curved);
    EXPECT_EQ(redContour.Segments[0].Control.X, 50);
    EXPECT_EQ(redContour.Segments[0].Control.Y, -50);
    EXPECT_FALSE(redContour.Segments[1].Curved);
    // A straight segment has its control point at its end point, so code that reads Control for
    // any segment finds a defined value.
    EXPECT_EQ(redContour.Segments[1].Control.X, redContour.Segments[1].To.X);
    // Blue has the shared curve reversed: from (100, 0) back to (0, 0).
    const sContour& blueContour = outline.Areas[1].Contours.at(0);
    EXPECT_EQ(Points(blueContour), (tPoints{{100, 0}, {0, 0}, {100, 0}}));
    ASSERT_EQ(blueContour.Segments.size(), 2u);
    EXPECT_TRUE(blueContour.Segments[0].Curved);
    // Turning a curve round swaps its ends but leaves the control point alone, so blue sees the
    // same -50 as red. Its second segment is its own upper curve with -100.
    EXPECT_EQ(blueContour.Segments[0].Control.Y, -50);
    EXPECT_EQ(blueContour.Segments[1].Control.Y, -100);
}

TEST(ShapeOutline, UnclosedOutlinesAreClosedBackToTheirStart)
{
    struct sCase {
        const char* Name;
        void (*Draw)(cShapeBuilder&, uint32_t);
    };
    const sCase cases[] = {
        {"in order",
         [](cShapeBuilder& b, uint32_t fill) {
             // Draws three sides and leaves out the left one, from (0, 50) back to (0, 0).
             b.Style(0, fill, 0).MoveTo(0, 0).LineTo(100, 0).LineTo(100, 50).LineTo(0, 50);
         }},
        {"second half first",
         [](cShapeBuilder& b, uint32_t fill) {
             // The same three sides, but the first edge drawn ends at the gap. Following edges
             // forward from it finds nothing, so the piece that ends at (100, 50) has to be put in
             // front of it. Closing each piece by itself would give two contours.
             b.Style(0, fill, 0).MoveTo(100, 50).LineTo(0, 50);
             b.MoveTo(0, 0).LineTo(100, 0).LineTo(100, 50);
         }},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        cShapeBuilder builder;
        test.Draw(builder, builder.SolidFill(0xFFFF0000));
        sShapeOutline outline = BuildOutline(Read(builder));
        ASSERT_EQ(outline.Areas.size(), 1u);
        ASSERT_EQ(outline.Areas[0].Contours.size(), 1u);
        const sContour& contour = outline.Areas[0].Contours[0];
        // Both ways of drawing have to give the same contour, with a straight closing line from
        // (0, 50) to (0, 0) added as the fourth segment.
        EXPECT_EQ(Points(contour), (tPoints{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}));
        EXPECT_FALSE(contour.Segments.back().Curved);
    }
}

TEST(ShapeOutline, EdgesBoundingNothingAreLeftOut)
{
    cShapeBuilder builder;
    uint32_t fill = builder.SolidFill(0xFFFF0000);
    // The same fill on both sides: such edges lie inside an area and are no border of it.
    builder.Style(fill, fill, 0).MoveTo(0, 0).LineTo(100, 0).LineTo(100, 100);
    // A line and a curve that end where they began enclose no area, so they must not leave an
    // empty contour behind. The fill ends up with no edges at all and gets no area.
    builder.Style(0, fill, 0).MoveTo(5, 5).LineTo(5, 5).CurveTo(9, 9, 5, 5);
    sShapeOutline outline = BuildOutline(Read(builder));
    EXPECT_TRUE(outline.Areas.empty());
}

TEST(ShapeOutline, LinePathsFollowTheEdgesInOrder)
{
    cShapeBuilder builder;
    uint32_t thin = builder.Line(20, 0xFF000000), thick = builder.Line(100, 0xFFFF0000);
    builder.Rectangle(0, 0, 100, 100, 0, thin);
    builder.Style(0, 0, thick).MoveTo(200, 0).CurveTo(250, 50, 300, 0);
    builder.Style(0, 0, thin).LineTo(400, 0);  // joins no path of its line
    // The pen is now at (400, 0), while the last path of the thick line ended at (300, 0), so this
    // edge starts a second path. Paths are grouped by line style, which gives two strokes of two
    // paths each.
    builder.Style(0, 0, thick).LineTo(300, 100);
    sShapeOutline outline = BuildOutline(Read(builder));
    EXPECT_TRUE(outline.Areas.empty());
    ASSERT_EQ(outline.Strokes.size(), 2u);
    EXPECT_EQ(outline.Strokes[0].Line, thin);
    ASSERT_EQ(outline.Strokes[0].Paths.size(), 2u);
    EXPECT_EQ(Points(outline.Strokes[0].Paths[0]), (tPoints{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    EXPECT_EQ(Points(outline.Strokes[0].Paths[1]), (tPoints{{300, 0}, {400, 0}}));
    EXPECT_EQ(outline.Strokes[1].Line, thick);
    ASSERT_EQ(outline.Strokes[1].Paths.size(), 2u);
    EXPECT_TRUE(outline.Strokes[1].Paths[0].Segments.at(0).Curved);
    EXPECT_EQ(outline.Strokes[1].Paths[0].Segments.at(0).Control.Y, 50);
    EXPECT_EQ(Points(outline.Strokes[1].Paths[1]), (tPoints{{400, 0}, {300, 100}}));
}

TEST(MorphShape, InterpolatesPositionsWidthsAndColours)
{
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFFFF0000), line = start.Line(20, 0xFF000000);
    // The styles of the end shape are paired with those of the start by their position, so both
    // builders have to add them in the same order.
    end.SolidFill(0xFF0000FF);
    end.Line(60, 0xFFFFFFFF);
    start.Rectangle(0, 0, 100, 100, fill, line);
    end.Rectangle(100, 100, 200, 200, fill, line);
    sMorphShape morph = ReadMorph(start, end);
    struct sCase {
        uint16_t Ratio;
        uint32_t Fill;
        uint16_t Width;
        uint32_t Line;
    };
    // The middle ratio is just above one half, so red falling from 255 gives 127.498 and 0x7F,
    // while blue rising to 255 gives 127.502 and 0x80. The width goes from 20 to 60 and is 40
    // after rounding.
    for (const sCase& test : {sCase{0, 0xFFFF0000, 20, 0xFF000000}, sCase{32768, 0xFF7F0080, 40, 0xFF808080},
                              sCase{65535, 0xFF0000FF, 60, 0xFFFFFFFF}}) {
        SCOPED_TRACE(test.Ratio);
        double t = test.Ratio / 65535.0;
        sShape shape = MorphShapeAt(morph, test.Ratio);
        ASSERT_EQ(shape.Edges.size(), 4u);
        // The first corner moves from (0, 0) to (100, 100), and the right side from x 100 to x
        // 300, hence 100 * t and 100 + 200 * t.
        EXPECT_DOUBLE_EQ(shape.Edges[0].From.X, 100 * t);
        EXPECT_DOUBLE_EQ(shape.Edges[1].From.X, 100 + 200 * t);
        EXPECT_DOUBLE_EQ(shape.Edges[1].To.Y, 100 + 200 * t);
        EXPECT_EQ(shape.Edges[1].Fill1, fill);
        EXPECT_EQ(shape.Edges[1].Line, line);
        EXPECT_EQ(shape.Fills.at(0).Color, test.Fill);
        EXPECT_EQ(shape.Lines.at(0).Width, test.Width);
        EXPECT_EQ(shape.Lines.at(0).Color, test.Line);
        sShapeOutline outline = BuildOutline(shape);
        ASSERT_EQ(outline.Areas.size(), 1u);
        ASSERT_EQ(outline.Areas[0].Contours.size(), 1u);
        // At ratios in between the corners have fractions. The exact comparison holds only if the
        // point two edges share is blended to the same value in both.
        EXPECT_TRUE(EndsAtStart(outline.Areas[0].Contours[0]));
    }
    EXPECT_EQ(MorphShapeAt(morph, 0).Edges[2].To.Y, 100);
    EXPECT_EQ(MorphShapeAt(morph, 65535).Edges[2].To.Y, 300);
}

TEST(MorphShape, StraightEdgesPairedWithCurvesBend)
{
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFFFF0000);
    end.SolidFill(0xFFFF0000);
    start.Style(0, fill, 0).MoveTo(0, 0).LineTo(100, 0).LineTo(50, 100).LineTo(0, 0);
    // The end shape sets no styles for its edges: the blended edges take their style numbers from
    // the start shape. Its first edge is a curve where the start has a straight line.
    end.MoveTo(0, 0).CurveTo(50, -50, 100, 0).LineTo(50, 100).LineTo(0, 0);
    sMorphShape morph = ReadMorph(start, end);
    sShape first = MorphShapeAt(morph, 0), last = MorphShapeAt(morph, 65535);
    ASSERT_EQ(first.Edges.size(), 3u);
    EXPECT_TRUE(first.Edges[0].Curved);
    // To be blended with a curve, the straight edge is treated as a curve with its control point
    // in the middle, (50, 0), which leaves its form as it was. From there the control point moves
    // to (50, -50).
    EXPECT_EQ(first.Edges[0].Control.X, 50);
    EXPECT_EQ(first.Edges[0].Control.Y, 0);
    EXPECT_TRUE(last.Edges[0].Curved);
    EXPECT_EQ(last.Edges[0].Control.Y, -50);
    EXPECT_FALSE(last.Edges[1].Curved);
}

TEST(MorphShape, SecondVersionHasLineStyles2)
{
    cShapeBuilder start(4), end(4);
    sTestLine line;
    line.Width = 10;
    line.Join = 2;
    line.MiterLimit = 0x0400;
    line.Color = 0xFF000000;
    start.Line(line);
    // Only the width and the colour change. The join and the miter limit of 0x0400, which is 4.0,
    // are the same at both ends.
    line.Width = 30;
    line.Color = 0xFF0000FF;
    end.Line(line);
    sTestLine filled;
    // A line painted with a fill carries its colour in that fill, so the blend has to reach the
    // fill's colour and pass it on to the line.
    filled.HasFill = true;
    filled.Fill.Color = 0xFFFF0000;
    start.Line(filled);
    filled.Fill.Color = 0xFF00FF00;
    end.Line(filled);
    sTestFill focal;
    focal.Type = 0x13;
    focal.Stops = {{0, 0xFF000000}};
    start.Fill(focal);
    focal.Stops = {{0, 0xFFFFFFFF}};
    end.Fill(focal);
    sTestFill bitmap;
    bitmap.Type = 0x40;
    // The bitmap comes after the focal gradient, so it is found only if the gradient's data,
    // written for start and end together, was read to its exact end.
    uint32_t last = start.Fill(bitmap);
    end.Fill(bitmap);
    start.Rectangle(0, 0, 10, 10, last, 2);
    end.Rectangle(0, 0, 20, 20, last, 2);
    sMorphShape morph = ReadMorph(start, end);
    EXPECT_EQ(start.MorphTagCode(), SwfTag::DefineMorphShape2);
    sShape middle = MorphShapeAt(morph, 32768);
    ASSERT_EQ(middle.Lines.size(), 2u);
    EXPECT_EQ(middle.Lines[0].Width, 20);
    EXPECT_EQ(middle.Lines[0].Join, eLineJoin::Miter);
    EXPECT_DOUBLE_EQ(middle.Lines[0].MiterLimit, 4);
    EXPECT_EQ(middle.Lines[0].Color, 0xFF000080u);
    EXPECT_EQ(middle.Lines[1].Color, 0xFF7F8000u);
    ASSERT_EQ(middle.Fills.size(), 2u);
    EXPECT_EQ(middle.Fills[0].Kind, eFillKind::Gradient);
    EXPECT_EQ(middle.Fills[0].Color, 0xFF808080u);
    EXPECT_EQ(middle.Fills[1].Kind, eFillKind::Bitmap);
    ASSERT_EQ(middle.Edges.size(), 4u);
    EXPECT_EQ(middle.Edges[0].Fill1, 2u);
    EXPECT_EQ(middle.Edges[0].Line, 2u);
}

TEST(MorphShape, DamagedMorphShapesKeepWhatCameBefore)
{
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFFFF0000);
    end.SolidFill(0xFF00FF00);
    start.Rectangle(0, 0, 100, 100, fill);
    end.Rectangle(0, 0, 50, 50, fill);
    std::string body = start.MorphBody(1, end, 0, 100, 0, 100);
    for (size_t length = 0; length < body.size(); ++length) {
        uint16_t id = 0;
        sMorphShape morph;
        EXPECT_FALSE(ReadMorphShape(SwfTag::DefineMorphShape, Bytes(body), length, id, morph)) << length;
        // A cut may fall among the end shape's edges, when the start is already complete. The two
        // lists must still be of equal length, since blending goes through them in pairs.
        EXPECT_EQ(morph.Start.Edges.size(), morph.End.Edges.size());
        BuildOutline(MorphShapeAt(morph, 30000));
    }
}

TEST(MorphShape, StartEdgesWithoutPartnersStay)
{
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFFFF0000);
    end.SolidFill(0xFF00FF00);
    start.Rectangle(0, 0, 100, 100, fill);
    end.MoveTo(0, 0).LineTo(50, 0).LineTo(50, 50);
    // The end has two edges for the start's four. The bytes themselves are whole, but the read has
    // to report failure because the pairs do not add up.
    sMorphShape morph = ReadMorph(start, end, false);
    sShape last = MorphShapeAt(morph, 65535);
    ASSERT_EQ(last.Edges.size(), 4u);
    // The second edge has a partner and goes to its x of 50. The third and fourth have none and
    // keep the start's corners, (0, 100) and (0, 0), even at the last ratio.
    EXPECT_EQ(last.Edges[1].To.X, 50);
    EXPECT_EQ(last.Edges[2].To.X, 0);
    EXPECT_EQ(last.Edges[3].To.Y, 0);
}

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "movie_writer/bitmap_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/text_writer.h"
#include "player/render/draw_list.h"
#include "player/timeline/movie_clip.h"
#include "tests/player/loaded_movie.h"
#include "tests/player/numbered_rectangles.h"

namespace {

// Shapes 1 to 4 are rectangles; 10 is a morph shape; 20 is a sprite.
std::string ShapeTags()
{
    std::string tags = NumberedRectangles();
    cShapeBuilder start, end;
    uint32_t fill = start.SolidFill(0xFFFF0000);
    end.SolidFill(0xFF0000FF);
    start.Rectangle(0, 0, 100, 100, fill);
    end.Rectangle(50, 50, 200, 200, fill);
    tags += start.MorphTag(10, end, 0, 250, 0, 250);
    return tags;
}

// A loaded movie with its root clip and shape library; clips are placed
// in its display lists by hand.
class cStage : public cLoadedMovie {
public:
    // The library is made here because it needs the movie that the base class has loaded. A small
    // morphCacheParts lets a test fill the morph shape cache with few shapes.
    explicit cStage(const std::string& tags, size_t morphCacheParts = MaxMorphCacheParts) : cLoadedMovie(tags)
    {
        Shapes = std::make_unique<cShapeLibrary>(Movie, morphCacheParts);
        Empty.Frames.resize(1);
    }

    // Creates the entry at this depth, or changes the one already there, and returns it so that a
    // test can go on to set its matrix or ratio. An id the movie does not define leaves a null
    // Character, which some tests want.
    sDisplayObject& Place(cMovieClip& clip, int depth, uint16_t id, uint16_t clipDepth = 0)
    {
        sDisplayObject& object = clip.DisplayList[depth];
        object.CharacterId = id;
        object.Character = Character(id);
        object.ClipDepth = clipDepth;
        return object;
    }

    // Puts an empty clip at a depth, to be filled with further calls of Place. ShapeTags defines
    // no character 20, so it is the Clip member, not the character, that makes the entry a sprite
    // here. The entry owns the clip; the returned reference is good only while the entry keeps it.
    cMovieClip& PlaceSprite(cMovieClip& parent, int depth, uint16_t clipDepth = 0)
    {
        sDisplayObject& object = Place(parent, depth, 20, clipDepth);
        object.Clip = std::make_unique<cMovieClip>(Context, Empty, &parent, 1);
        return *object.Clip;
    }

    // The list as text: S shape, B begin mask, M mask shape, E end mask,
    // each shape by its id (- for none).
    std::string Described()
    {
        std::string text;
        for (const sDrawItem& item : BuildDrawList(*Root, *Shapes)) {
            // Indexed by the value of eDrawKind, so the letters must stay in the order of its
            // enumerators.
            static const char Kinds[] = "SBME";
            text += text.empty() ? "" : " ";
            text += Kinds[static_cast<int>(item.Kind)];
            if (item.Kind == eDrawKind::EndMask)
                continue;
            // Stays as it is for a mask without a shape, and for a shape other than 1 to 4, such
            // as the morph shape.
            std::string id = "-";
            // Works by pointer, as the library returns the same shape for the same character. The
            // movie must define all of 1 to 4: a failed lookup gives null, which would match an
            // item that has no shape and print an id for it.
            for (uint16_t known = 1; known <= 4; ++known) {
                if (item.Shape == Shapes->Find(Character(known), 0))
                    id = std::to_string(known);
            }
            text += id;
        }
        return text;
    }

    // Looks at frame 0, so only definitions that hold from the start are found; null when there is
    // none.
    const sCharacter* Character(uint16_t id) const { return Movie.Characters.Find(id, 0); }

    std::unique_ptr<cShapeLibrary> Shapes;
    // One frame with nothing in it, shared by the clips that PlaceSprite makes.
    cTimeline Empty;
};

// Takes the values in the order of sAffine's A, B, C, D, Tx, Ty: x' = a x + c y + x and y' = b x +
// d y + y, the last terms being the translation. Matrix(0, 1, -1, 0, 0, 0) therefore takes (1, 0)
// to (0, 1).
sMatrix Matrix(double a, double b, double c, double d, int32_t x, int32_t y)
{
    sMatrix matrix;
    matrix.ScaleX = a;
    matrix.Skew0 = b;
    matrix.Skew1 = c;
    matrix.ScaleY = d;
    matrix.TranslateX = x;
    matrix.TranslateY = y;
    return matrix;
}

}  // namespace

// A square glyph (0) and a triangle (1), both standing on the baseline.
std::vector<cShapeBuilder> SquareAndTriangle()
{
    cShapeBuilder square, triangle;
    // Glyph y grows downwards, so standing on the baseline means spanning y from -512 to 0.
    square.Rectangle(0, -512, 512, 512, 1);
    triangle.Style(0, 1, 0).MoveTo(0, 0);
    // The last line returns to the start, giving three edges against the square's four; the tests
    // tell the two glyphs apart by that count.
    triangle.LineTo(512, 0).LineTo(256, -512).LineTo(0, 0);
    return {square, triangle};
}

// Font 30 has those glyphs; font 31 (DefineFont3) the square at twenty
// times the units.
std::string FontTags()
{
    cShapeBuilder fineSquare;
    fineSquare.Rectangle(0, -10240, 10240, 10240, 1);
    return DefineFont(30, SquareAndTriangle()) + DefineFont(31, {fineSquare}, true);
}

TEST(StaticText, GlyphsArePlacedByFontHeightPenAndColour)
{
    std::vector<sTestTextRecord> records(3);
    // Each glyph's second number moves the pen after it: the square stands at 100, the triangle at
    // 100 + 300 = 400, and the next record begins at 400 + 250 = 650.
    records[0] = StyledRecord(30, 400, 0xFFFF0000, 100, 1000, {{0, 300}, {1, 250}});
    // With only a colour set, the record also keeps font 30 at height 400.
    records[1].Color = 0x800000FF;  // the pen goes on from where it was
    records[1].Glyphs = {{0, 0}, {7, 0}};  // no glyph 7: left out
    records[2] = StyledRecord(31, 800, 0x800000FF, 0, 2000, {{0, 0}});
    // The text carries its own offset of (60, 20), and the placement then doubles it and moves it
    // by 1000. The first glyph thus lands at x = 1000 + 2 × (60 + 100) = 1320 and y = 2 × (20 +
    // 1000) = 2040.
    cStage stage(FontTags() + DefineText(40, 60, 20, records, true) + ShowFrame());
    stage.Place(*stage.Root, 1, 40).Matrix = Matrix(2, 0, 0, 2, 1000, 0);

    tDrawList list = BuildDrawList(*stage.Root, *stage.Shapes);
    ASSERT_EQ(list.size(), 4u);
    const std::vector<sDrawnGlyph>* glyphs = stage.Shapes->FindText(stage.Character(40));
    ASSERT_NE(glyphs, nullptr);
    ASSERT_EQ(glyphs->size(), 4u);
    const sDrawnShape* square = (*glyphs)[0].Shape;
    EXPECT_EQ(square->Shape.Edges.size(), 4u);
    EXPECT_EQ((*glyphs)[1].Shape->Shape.Edges.size(), 3u);
    // Both uses of glyph 0 share one shape; only matrix and colour differ, and those are in the
    // list's items.
    EXPECT_EQ((*glyphs)[2].Shape, square);
    ASSERT_EQ(square->Outline.Areas.size(), 1u);

    // glyph x' = placement(text(pen + scale x))
    const double scale = 400.0 / 1024;
    const double expectedX[] = {100, 400, 650, 0};
    const double expectedY[] = {1000, 1000, 1000, 2000};
    // A glyph is scaled by text height over the font's units: 1024 for font 30, and 20 × 1024 =
    // 20480 for font 31.
    const double expectedScale[] = {scale, scale, scale, 800.0 / 20480};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].Kind, eDrawKind::Shape);
        EXPECT_DOUBLE_EQ(list[i].Matrix.A, 2 * expectedScale[i]);
        EXPECT_DOUBLE_EQ(list[i].Matrix.D, 2 * expectedScale[i]);
        EXPECT_DOUBLE_EQ(list[i].Matrix.Tx, 1000 + 2 * (60 + expectedX[i]));
        EXPECT_DOUBLE_EQ(list[i].Matrix.Ty, 2 * (20 + expectedY[i]));
    }
    // Glyph shapes are all filled with GlyphFillColor; the item's colour mix is what turns it into
    // the record's colour.
    EXPECT_EQ(list[0].Color.Apply(GlyphFillColor), 0xFFFF0000u);
    EXPECT_EQ(list[2].Color.Apply(GlyphFillColor), 0x800000FFu);
    EXPECT_EQ(list[3].Color.Apply(GlyphFillColor), 0x800000FFu);
    // A frame holds no more shapes than it may.
    EXPECT_EQ(BuildDrawList(*stage.Root, *stage.Shapes, 3).size(), 3u);
}

TEST(StaticText, DamagedFontsAndTextsKeepWhatWasReadBefore)
{
    std::string text = TextData(40, 0, 0, {StyledRecord(30, 400, 0xFF000000, 0, 0, {{0, 300}, {1, 300}, {0, 300}})});
    std::string font = FontData(30, SquareAndTriangle());
    // The offset table follows id, flags, language, the name "Test" and
    // the count, at byte 11; the second glyph's offset points past the end.
    std::string strayOffset = font;
    // Offsets are four bytes wide here, so the second one starts at 11 + 4 = 15.
    strayOffset.replace(15, 4, "\xFF\xFF\xFF\xFF");
    struct sCase {
        const char* Name;
        std::string Tags;
        size_t Glyphs;
    };
    // The text asks for square, triangle, square. Losing its last two bytes costs the third glyph
    // only, while the stray offset costs only the triangle, so both cases leave two. A font cut at
    // 14 bytes ends within its first offset and gives no glyph at all.
    const sCase cases[] = {
        {"whole", Tag(48, font) + Tag(11, text), 3},
        {"whole, the first font format", Tag(10, FirstFormatFontData(30, SquareAndTriangle())) + Tag(11, text), 3},
        {"text cut inside its last glyph entry", Tag(48, font) + Tag(11, text.substr(0, text.size() - 2)), 2},
        {"no font", Tag(11, text), 0},
        {"font cut inside its offset table", Tag(48, font.substr(0, 14)) + Tag(11, text), 0},
        {"second glyph outside the font", Tag(48, strayOffset) + Tag(11, text), 2},
        {"text no longer than its id", Tag(48, font) + Tag(11, text.substr(0, 2)), 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Name);
        cStage stage(c.Tags + ShowFrame());
        stage.Place(*stage.Root, 1, 40);
        EXPECT_EQ(BuildDrawList(*stage.Root, *stage.Shapes).size(), c.Glyphs);
    }
}

TEST(StaticText, AFontStopsAtItsEdgeBudget)
{
    // Every other glyph offset points at one outline of 2000 edges (and
    // the next one back at the table, so that glyph reads to the end).
    cShapeBuilder comb;
    // 500 rectangles of four edges make the 2000 edges of one outline.
    for (int tooth = 0; tooth < 500; ++tooth)
        comb.Rectangle(tooth * 20, -100, 10, 100, 1);
    const uint16_t count = 1200;
    cBitWriter table;
    // The id stands before the table and is not counted by the offsets. Offset 2 × 1200 = 2400 is
    // therefore the first byte behind the table, where the comb begins.
    table.U16(7);
    for (int i = 0; i < count; ++i)
        table.U16(i % 2 == 0 ? 2 * count : 0);
    std::string data = table.Bytes + comb.GlyphBody();
    uint16_t id = 0;
    sFont font;
    // Running out of budget makes the read fail, yet the id and the glyphs read so far are still
    // handed back. Unbounded, the 600 combs alone would come to 1,200,000 edges.
    EXPECT_FALSE(ReadFont(SwfTag::DefineFont, reinterpret_cast<const uint8_t*>(data.data()), data.size(), id, font));
    EXPECT_EQ(id, 7);
    size_t edges = 0;
    for (const sShape& glyph : font.Glyphs)
        edges += glyph.Edges.size();
    EXPECT_LT(font.Glyphs.size(), count);
    // The 2000 on top leaves room for the one comb in which the budget runs out.
    EXPECT_LE(edges, MaxFontEdges + 2000);
}

TEST(ShapeLibrary, FindsShapesMorphShapesAndNothingElse)
{
    cShapeBuilder inner, other;
    inner.Rectangle(0, 0, 30, 30, inner.SolidFill(0xFF00FF00));
    other.Rectangle(0, 0, 30, 30, other.SolidFill(0xFF0000FF));
    cStage stage(ShapeTags() + DefineSprite(20, 1, inner.Tag(5, 0, 30, 0, 30) + ShowFrame()) +
                 other.Tag(1, 0, 30, 0, 30) + ShowFrame());
    cShapeLibrary& shapes = *stage.Shapes;
    const sDrawnShape* rectangle = shapes.Find(stage.Character(1), 0);
    ASSERT_NE(rectangle, nullptr);
    // The ratio matters to morph shapes only; a plain shape is the same object at any ratio.
    EXPECT_EQ(shapes.Find(stage.Character(1), 4000), rectangle);
    EXPECT_EQ(rectangle->Shape.Fills.at(0).Color, 0xFF000001u);  // the first definition of id 1
    ASSERT_EQ(rectangle->Outline.Areas.size(), 1u);
    ASSERT_NE(shapes.Find(stage.Character(5), 0), nullptr);  // defined inside a sprite
    EXPECT_EQ(shapes.Find(stage.Character(5), 0)->Shape.Fills.at(0).Color, 0xFF00FF00u);
    // A sprite is a character but not a shape, so it gives null just as the undefined id 99 does.
    EXPECT_EQ(shapes.Find(stage.Character(20), 0), nullptr);
    EXPECT_EQ(shapes.Find(stage.Character(99), 0), nullptr);

    // Ratios run from 0, the start shape, to 65535, the end shape. Each ratio gets a shape of its
    // own, and asking again for ratio 0 returns the kept one, so two are counted at the end.
    const sDrawnShape* first = shapes.Find(stage.Character(10), 0);
    const sDrawnShape* last = shapes.Find(stage.Character(10), 65535);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_NE(first, last);
    EXPECT_EQ(shapes.Find(stage.Character(10), 0), first);
    EXPECT_EQ(first->Shape.Edges.at(0).From.X, 0);
    EXPECT_EQ(last->Shape.Edges.at(0).From.X, 50);
    EXPECT_EQ(last->Shape.Fills.at(0).Color, 0xFF0000FFu);
    ASSERT_EQ(last->Outline.Areas.size(), 1u);
    EXPECT_EQ(shapes.MorphShapesMade(), 2u);
}

// Shapes and morph shapes find the bitmaps of their bitmap fills, the
// bitmap defined after the shape too; other fills and bitmaps the movie
// does not hold find none.
TEST(ShapeLibrary, BitmapFillsFindTheirBitmaps)
{
    cShapeBuilder shape(3), start(3), end(3);
    shape.Fill(BitmapFill(7, 1));
    shape.Fill(BitmapFill(8, 1));
    uint32_t solid = shape.SolidFill(0xFF000000);
    shape.Rectangle(0, 0, 40, 20, solid);
    uint32_t morphFill = start.Fill(BitmapFill(7, 1));
    end.Fill(BitmapFill(7, 2));
    start.Rectangle(0, 0, 40, 20, morphFill);
    end.Rectangle(0, 0, 80, 40, morphFill);
    // The bitmap's tag comes last on purpose: fills can find it because the library looks into the
    // fully loaded movie.
    cStage stage(shape.Tag(1, 0, 40, 0, 20) + start.MorphTag(2, end, 0, 80, 0, 40) +
                 Lossless32Tag(7, 2, 1, {0xFF112233, 0xFF445566}, false));
    const sDrawnShape* drawn = stage.Shapes->Find(stage.Character(1), 0);
    ASSERT_NE(drawn, nullptr);
    const std::vector<sFillPicture>& pictures = drawn->Pictures.Fills;
    // Pictures run parallel to the shape's fills, with an empty entry for a fill that has no
    // bitmap: here bitmap 7, the undefined bitmap 8, and the solid fill.
    ASSERT_EQ(pictures.size(), 3u);
    ASSERT_NE(pictures[0].Bitmap, nullptr);
    EXPECT_EQ(pictures[0].Bitmap->Pixels.at(1), 0xFF445566u);
    EXPECT_DOUBLE_EQ(pictures[0].Matrix.A, 20);
    EXPECT_EQ(pictures[1].Bitmap, nullptr);
    EXPECT_EQ(pictures[2].Bitmap, nullptr);
    // 32768 of 65535 is a hair more than half, which is why the scale below is compared with a
    // tolerance.
    const sDrawnShape* morph = stage.Shapes->Find(stage.Character(2), 32768);
    ASSERT_NE(morph, nullptr);
    ASSERT_EQ(morph->Pictures.Fills.size(), 1u);
    // The morph shape points at the very bitmap the plain shape uses, not at a second decoded
    // copy.
    EXPECT_EQ(morph->Pictures.Fills[0].Bitmap, pictures[0].Bitmap);
    EXPECT_NEAR(morph->Shape.Fills[0].Matrix.ScaleX, 30, 0.01);  // halfway from 20 to 40
}

TEST(ShapeLibrary, MorphShapesAtManyRatiosStayBounded)
{
    // Each morph shape counts 1 + 4 edges + 1 fill: the cache keeps 10.
    cStage stage(ShapeTags(), 60);
    cShapeLibrary& shapes = *stage.Shapes;
    const sDrawnShape* previous = nullptr;
    for (uint16_t ratio = 0; ratio < 100; ++ratio) {
        // One new frame per ratio, so the shape before belongs to the previous frame and must
        // survive this lookup, although older ones are dropped to keep the limit.
        shapes.NewFrame(0);
        const sDrawnShape* shape = shapes.Find(stage.Character(10), ratio);
        ASSERT_NE(shape, nullptr);
        if (previous != nullptr) {
            EXPECT_EQ(previous->Shape.Edges.size(), 4u);  // still in place
        }
        previous = shape;
    }
    // The count goes down when shapes are dropped: 100 were built, but no more than 60 / 6 = 10
    // are held.
    EXPECT_LE(shapes.MorphShapesMade(), 10u);
}

TEST(ShapeLibrary, MorphShapesOfTheLastTwoFramesStayInPlace)
{
    cStage stage(ShapeTags(), 60);
    cShapeLibrary& shapes = *stage.Shapes;
    std::vector<const sDrawnShape*> earlier, later;
    shapes.NewFrame(0);
    for (uint16_t ratio = 0; ratio < 30; ++ratio)
        earlier.push_back(shapes.Find(stage.Character(10), ratio));
    shapes.NewFrame(0);
    for (uint16_t ratio = 100; ratio < 130; ++ratio)
        later.push_back(shapes.Find(stage.Character(10), ratio));
    // 60 shapes of 6 parts are 360, far over the limit of 60, but shapes of the current and the
    // previous frame are not dropped. Draw lists of two successive frames can thus be compared
    // without dangling pointers.
    EXPECT_EQ(shapes.MorphShapesMade(), 60u);
    for (uint16_t ratio = 0; ratio < 30; ++ratio) {
        EXPECT_EQ(shapes.Find(stage.Character(10), ratio), earlier[ratio]);
        EXPECT_EQ(earlier[ratio]->Shape.Edges.size(), 4u);
    }
    // Two more frames are needed before the cache can shrink: the loop above used all the earlier
    // shapes again in the second frame, so after a single new frame they would still belong to the
    // last two.
    shapes.NewFrame(0);
    shapes.Find(stage.Character(10), 200);
    shapes.NewFrame(0);
    shapes.Find(stage.Character(10), 201);
    EXPECT_EQ(shapes.MorphShapesMade(), 10u);
}

TEST(DrawList, NestedSpritesComposeMatricesAndColours)
{
    cShapeBuilder rectangle;
    rectangle.Rectangle(0, 0, 10, 10, rectangle.SolidFill(0xFFC86432));
    // In the sprite the shape sits at (10, 20), and the sprite at (100, 0), so its first item is
    // moved by (110, 20). The second item is the same shape placed directly on the root.
    cStage stage(rectangle.Tag(1, 0, 10, 0, 10) +
                 DefineSprite(20, 1, PlaceObject2({1, 1, false, true, 10, 20}) + ShowFrame()) +
                 PlaceObject2({1, 20, false, true, 100, 0}) + PlaceObject2({2, 1, false, true, 5, 5}) + ShowFrame());
    const sDrawnShape* shape = stage.Shapes->Find(stage.Character(1), 0);
    tDrawList list = BuildDrawList(*stage.Root, *stage.Shapes);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Shape, shape);
    EXPECT_EQ(list[0].Matrix.Tx, 110);
    EXPECT_EQ(list[0].Matrix.Ty, 20);
    EXPECT_EQ(list[1].Matrix.Tx, 5);

    // The sprite turned a quarter, the shape in it stretched and tinted.
    sDisplayObject& sprite = stage.Root->DisplayList[1];
    // This matrix takes (x, y) to (100 - y, x), so the inner shape's origin (10, 20) lands at (80,
    // 10), and its width, stretched by 3, runs down the stage as B = 3.
    sprite.Matrix = Matrix(0, 1, -1, 0, 100, 0);
    // Stored multipliers count 256 as one, so 128 halves the channel.
    sprite.ColorTransform.Multiply[3] = 128;
    sprite.ColorTransform.Add[0] = 20;
    sDisplayObject& inner = sprite.Clip->DisplayList.at(1);
    inner.Matrix = Matrix(3, 0, 0, 1, 10, 20);
    inner.ColorTransform.Multiply[0] = 128;
    inner.ColorTransform.Add[1] = 10;
    list = BuildDrawList(*stage.Root, *stage.Shapes);
    ASSERT_EQ(list.size(), 2u);
    const sAffine& matrix = list[0].Matrix;
    EXPECT_EQ(matrix.A, 0);
    EXPECT_EQ(matrix.B, 3);
    EXPECT_EQ(matrix.C, -1);
    EXPECT_EQ(matrix.D, 0);
    EXPECT_EQ(matrix.Tx, 80);
    EXPECT_EQ(matrix.Ty, 10);
    // The inner transform acts first and the sprite's after it. The other way round, the sprite's
    // 20 would be halved as well and Add[0] would be 10.
    const sColorMix& color = list[0].Color;
    EXPECT_EQ(color.Multiply[0], 0.5);
    EXPECT_EQ(color.Add[0], 20);
    EXPECT_EQ(color.Add[1], 10);
    EXPECT_EQ(color.Multiply[3], 0.5);
    // Red 200 × 0.5 + 20, green 100 + 10, blue 50, alpha 255 × 0.5.
    EXPECT_EQ(color.Apply(0xFFC86432), 0x80786E32u);
    // The sprite's tint stays within the sprite; its neighbour on the root keeps the neutral mix.
    EXPECT_EQ(list[1].Color, sColorMix());
}

TEST(DrawList, InvisibleClipsAreLeftOut)
{
    cStage stage(ShapeTags());
    cMovieClip& hidden = stage.PlaceSprite(*stage.Root, 1);
    stage.Place(hidden, 1, 1);
    stage.Place(*stage.Root, 2, 2);
    cMovieClip& shown = stage.PlaceSprite(*stage.Root, 3);
    stage.Place(shown, 1, 3);
    EXPECT_EQ(stage.Described(), "S1 S2 S3");
    // Hiding the sprite's entry removes the shape inside it too, though that shape's own entry is
    // still visible.
    stage.Root->DisplayList[1].Visible = false;
    EXPECT_EQ(stage.Described(), "S2 S3");
}

TEST(DrawList, ClipLayersMaskTheDepthsUpToTheirClipDepth)
{
    struct sCase {
        const char* Name;
        std::function<void(cStage&)> Place;
        const char* List;
    };
    const sCase cases[] = {
        {"nested masks",
         [](cStage& s) {
             s.Place(*s.Root, 1, 1, 5);
             s.Place(*s.Root, 2, 2);
             s.Place(*s.Root, 3, 3, 4);
             s.Place(*s.Root, 4, 4);
             s.Place(*s.Root, 5, 2);
             s.Place(*s.Root, 6, 4);
         },
         "B1 S2 B3 S4 E S2 E S4"},
        {"an inner mask reaching further keeps the outer one open as far",
         [](cStage& s) {
             s.Place(*s.Root, 1, 1, 3);
             s.Place(*s.Root, 2, 2, 10);
             s.Place(*s.Root, 3, 3);
             s.Place(*s.Root, 4, 4);
             s.Place(*s.Root, 11, 1);
         },
         "B1 B2 S3 S4 E E S1"},
        {"a sprite masks with its shapes, its own masks left out",
         [](cStage& s) {
             cMovieClip& mask = s.PlaceSprite(*s.Root, 1, 2);
             s.Place(mask, 1, 1);
             s.Place(mask, 2, 2);
             s.Place(mask, 3, 4, 9);
             s.Place(s.PlaceSprite(mask, 4), 1, 4);
             s.Place(*s.Root, 2, 3);
             s.Place(*s.Root, 3, 4);
         },
         "B1 M2 M4 S3 E S4"},
        {"an empty sprite masks everything",
         [](cStage& s) {
             s.PlaceSprite(*s.Root, 1, 2);
             s.Place(*s.Root, 2, 3);
         },
         "B- S3 E"},
        {"masks of other characters and masks of no depth are left out",
         [](cStage& s) {
             s.Place(*s.Root, 1, 99, 5);
             s.Place(*s.Root, 3, 1, 2);
             s.Place(*s.Root, 4, 3);
         },
         "S3"},
        {"a mask in a sprite ends with the sprite",
         [](cStage& s) {
             cMovieClip& sprite = s.PlaceSprite(*s.Root, 1);
             s.Place(sprite, 1, 1, 10);
             s.Place(sprite, 2, 2);
             s.Place(*s.Root, 2, 3);
         },
         "B1 S2 E S3"},
        {"an invisible mask still masks, with its invisible parts",
         [](cStage& s) {
             cMovieClip& mask = s.PlaceSprite(*s.Root, 1, 2);
             s.Place(mask, 1, 1);
             s.Place(mask, 2, 3).Visible = false;
             s.Root->DisplayList[1].Visible = false;
             s.Place(*s.Root, 2, 2);
         },
         "B1 M3 S2 E"},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        cStage stage(ShapeTags());
        test.Place(stage);
        EXPECT_EQ(stage.Described(), test.List);
    }
}

TEST(DrawList, MasksTakeTheirPlacementsMatrices)
{
    cStage stage(ShapeTags());
    cMovieClip& mask = stage.PlaceSprite(*stage.Root, 1, 2);
    stage.Root->DisplayList[1].Matrix = Matrix(2, 0, 0, 2, 0, 0);
    // The sprite's scale applies to the shape's offset as well: 2 × 7 = 14.
    stage.Place(mask, 1, 1).Matrix = Matrix(1, 0, 0, 1, 7, 0);
    stage.Place(*stage.Root, 2, 2);
    tDrawList list = BuildDrawList(*stage.Root, *stage.Shapes);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Kind, eDrawKind::BeginMask);
    EXPECT_EQ(list[0].Matrix.A, 2);
    EXPECT_EQ(list[0].Matrix.Tx, 14);
}

TEST(DrawList, EqualFramesGiveEqualLists)
{
    cStage stage(ShapeTags());
    stage.Place(*stage.Root, 1, 10).Ratio = 1000;
    stage.Place(*stage.Root, 2, 1);
    tDrawList first = BuildDrawList(*stage.Root, *stage.Shapes);
    ASSERT_EQ(first.size(), 2u);
    // Lists are equal only if their shape pointers are, which relies on the library returning the
    // same morph shape for the same ratio.
    EXPECT_EQ(first[0].Shape, stage.Shapes->Find(stage.Character(10), 1000));
    EXPECT_EQ(BuildDrawList(*stage.Root, *stage.Shapes), first);
    stage.Root->DisplayList[1].Ratio = 1001;
    EXPECT_NE(BuildDrawList(*stage.Root, *stage.Shapes), first);
    // Put back first, so that the move of one unit is the only difference left.
    stage.Root->DisplayList[1].Ratio = 1000;
    stage.Root->DisplayList[2].Matrix.TranslateX = 1;
    EXPECT_NE(BuildDrawList(*stage.Root, *stage.Shapes), first);
}

TEST(Transforms, AffineFromMatrixAndComposition)
{
    // Six different values, so that two swapped fields cannot go unnoticed.
    sAffine matrix = sAffine::From(Matrix(2, 3, 5, 7, 11, 13));
    EXPECT_EQ(matrix.A, 2);
    EXPECT_EQ(matrix.B, 3);
    EXPECT_EQ(matrix.C, 5);
    EXPECT_EQ(matrix.D, 7);
    EXPECT_EQ(matrix.Tx, 11);
    EXPECT_EQ(matrix.Ty, 13);
    // Scaled by 2, then moved by (1, 1): the point (1, 0) goes to (3, 1).
    sAffine composed = sAffine::From(Matrix(2, 0, 0, 2, 0, 0)).Then(sAffine::From(Matrix(1, 0, 0, 1, 1, 1)));
    EXPECT_EQ(composed.A * 1 + composed.Tx, 3);
    EXPECT_EQ(composed.B * 1 + composed.Ty, 1);
    sAffine nudged = matrix;
    // Comparison is exact, without any tolerance, so even this tiny move counts as a change.
    nudged.Tx += 1e-9;
    EXPECT_NE(nudged, matrix);
    EXPECT_EQ(sAffine().Then(matrix), matrix);
}

TEST(Transforms, ColorMixesClampAndRound)
{
    struct sCase {
        int16_t Multiply, Add;  // for every channel, as a colour transform stores them
        uint32_t Color, Result;
    };
    const sCase cases[] = {
        {256, 0, 0x80FF4000, 0x80FF4000},   // unchanged
        {128, 0, 0xFFFF0001, 0x80800001},   // halves, rounding 127.5 up and 0.5 up
        {256, 300, 0x00102030, 0xFFFFFFFF}, // clamped above
        {-256, 0, 0xFF102030, 0x00000000},  // clamped below
        {0, 64, 0x12345678, 0x40404040},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Color);
        sColorTransform transform;
        for (int channel = 0; channel < 4; ++channel) {
            transform.Multiply[channel] = test.Multiply;
            transform.Add[channel] = test.Add;
        }
        EXPECT_EQ(sColorMix::From(transform).Apply(test.Color), test.Result);
    }
    // Composed mixes clamp once, at the end.
    sColorTransform brighten, darken;
    brighten.Add[0] = 200;
    darken.Multiply[0] = 128;
    // Red reaches 128 + 200 = 328 on the way, above 255, and is halved to 164 = 0xA4. Clamping
    // between the two steps would give 255 / 2, rounded to 0x80.
    sColorMix both = sColorMix::From(brighten).Then(sColorMix::From(darken));
    EXPECT_EQ(both.Apply(0xFF800000), 0xFFA40000u);  // (128 + 200) / 2
}

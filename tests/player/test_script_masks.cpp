// Masks scripts set with setMask, and text fields in and under masks: the
// draw lists they make, and masks drawn without smoothing at low quality.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/block_glyphs.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/text_writer.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "tests/player/numbered_rectangles.h"
#include "tests/player/square_fonts.h"
#include "tests/player/traced_movie.h"

namespace {

// Shapes 1 to 4 are rectangles; sprite 10 + n shows shape n.
std::string Rectangles()
{
    std::string tags = NumberedRectangles();
    for (uint16_t id = 1; id <= 4; ++id)
        tags += DefineSprite(static_cast<uint16_t>(10 + id), 1, PlaceObject2({1, id}) + ShowFrame());
    return tags;
}

// a, b, c and m show rectangles 1 to 4 at depths 1 to 4; k, a clip layer
// of rectangle 1 at depth 5, masks d (rectangle 2) at depth 6.
std::string Clips()
{
    sTestPlacement layer;
    layer.Depth = 5;
    layer.CharacterId = 11;
    layer.Name = "k";
    layer.ClipDepth = 6;
    return Rectangles() + PlaceObject2({1, 11, false, false, 0, 0, "a"}) + PlaceObject2({2, 12, false, false, 0, 0, "b"}) +
           PlaceObject2({3, 13, false, false, 0, 0, "c"}) + PlaceObject2({4, 14, false, false, 0, 0, "m"}) +
           FullPlaceObject(layer) + PlaceObject2({6, 12, false, false, 0, 0, "d"});
}

// A field dev in the system's fonts at depth 1 (placed through
// deviceMatrix), a field emb in the block font at depth 2, both with a
// border and the text "AB"; m shows rectangle 4 at depth 3.
std::string Fields(const sTestMatrix& deviceMatrix = {})
{
    sTestEditText device;
    device.Id = 20;
    device.Border = true;
    device.HasText = true;
    device.Text = "AB";
    sTestPlacement placed;
    placed.CharacterId = 20;
    placed.Matrix = deviceMatrix;
    placed.Name = "dev";
    sTestEditText embedded = device;
    embedded.Id = 21;
    embedded.Font = 40;
    embedded.UseOutlines = true;
    return Rectangles() + BlockGlyphs::FontTag(40, "Block") + DefineEditText(device) + DefineEditText(embedded) +
           FullPlaceObject(placed) + PlaceObject2({2, 21, false, false, 0, 0, "emb"}) +
           PlaceObject2({3, 14, false, false, 0, 0, "m"});
}

std::string PushNull()
{
    return OpWith(0x96, std::string(1, '\x02'));
}

// Calls setMask of clips on object with the argument.
std::string SetMask(const std::string& object, const std::string& argument)
{
    return CallMethod(GetVar(object), "setMask", {argument});
}

class ScriptMasks : public TracedMovie {
protected:
    // The first frame's draw list of tags and script, as text: S shape, B
    // begin mask, M mask shape, E end mask, each shape by its rectangle's
    // number (? for other shapes, - for none).
    std::string Described(const std::string& tags, const std::string& script)
    {
        Load(tags + DoAction(script) + ShowFrame(), 8);
        Play(1);
        cShapeLibrary shapes(*Player.Movie());
        shapes.UseDeviceFonts(std::make_shared<cSquareFonts>());
        std::string text;
        for (const sDrawItem& item : BuildDrawList(*Player.Root(), shapes)) {
            text += text.empty() ? "" : " ";
            text += "SBME"[static_cast<int>(item.Kind)];
            if (item.Kind == eDrawKind::EndMask)
                continue;
            std::string id = item.Shape == nullptr ? "-" : "?";
            for (uint16_t known = 1; known <= 4; ++known) {
                if (item.Shape == shapes.Find(Player.Movie()->Characters.Find(known, 0), 0))
                    id = std::to_string(known);
            }
            text += id;
        }
        return text;
    }
};

struct sMaskCase {
    const char* Name;
    std::string Script;
    const char* List;
};

}  // namespace

TEST_F(ScriptMasks, AnObjectHasOneMaskAndAMaskMasksOneObject)
{
    std::string m = GetVar("m");
    const sMaskCase cases[] = {
        {"no mask", "", "S1 S2 S3 S4 B1 S2 E"},
        {"a clip shows inside its mask, which is not drawn", Discard(SetMask("a", m)), "B4 S1 E S2 S3 B1 S2 E"},
        {"a mask named by its path", Discard(SetMask("a", PushString("m"))), "B4 S1 E S2 S3 B1 S2 E"},
        {"a path that leads nowhere changes nothing", Discard(SetMask("a", PushString("nowhere"))),
         "S1 S2 S3 S4 B1 S2 E"},
        {"a second mask replaces the first", Discard(SetMask("a", GetVar("b"))) + Discard(SetMask("a", m)),
         "B4 S1 E S2 S3 B1 S2 E"},
        {"a mask given to another clip leaves the first", Discard(SetMask("a", m)) + Discard(SetMask("b", m)),
         "S1 B4 S2 E S3 B1 S2 E"},
        {"null shows the clip whole and the mask again",
         Discard(SetMask("a", m)) + Discard(SetMask("a", PushNull())), "S1 S2 S3 S4 B1 S2 E"},
        {"a mask given a mask masks no longer", Discard(SetMask("a", m)) + Discard(SetMask("m", GetVar("b"))),
         "S1 S3 B2 S4 E B1 S2 E"},
        {"a clip masked by itself is not drawn", Discard(SetMask("a", GetVar("a"))), "S2 S3 S4 B1 S2 E"},
        {"an invisible mask still masks", SetMember(m, "_visible", PushBoolean(false)) + Discard(SetMask("a", m)),
         "B4 S1 E S2 S3 B1 S2 E"},
        {"a mask taken off the stage leaves its clip whole",
         Discard(SetMask("a", m)) + Discard(CallMethod(m, "swapDepths", {PushInt(100)})) +
             Discard(CallMethod(m, "removeMovieClip", {})),
         "S1 S2 S3 B1 S2 E"},
        {"a clip layer given a mask is one no longer", Discard(SetMask("k", GetVar("c"))),
         "S1 S2 S4 B3 S1 E S2"},
        {"nor after its mask is taken away", Discard(SetMask("k", GetVar("c"))) + Discard(SetMask("k", PushNull())),
         "S1 S2 S3 S4 S1 S2"},
        {"a clip layer made a mask is one no longer", Discard(SetMask("a", GetVar("k"))),
         "B1 S1 E S2 S3 S4 S2"},
    };
    for (const sMaskCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(Described(Clips(), test.Script), test.List);
    }
}

TEST_F(ScriptMasks, SetMaskTellsWhetherItFoundTheMask)
{
    tLines lines = RunScript(Clips(),
                             Trace(SetMask("a", GetVar("m"))) + Trace(SetMask("a", PushString("nowhere"))) +
                                 Trace(SetMask("a", PushNull())) + Trace(CallMethod(GetVar("a"), "setMask", {})),
                             8);
    EXPECT_EQ(lines, (tLines{"true", "false", "true", "undefined"}));
}

TEST_F(ScriptMasks, AMaskLiesOverItsClipAsTheTwoStandOnTheStage)
{
    // The mask in a sprite scaled by half and moved, the clip moved too.
    std::string tags = Rectangles() + DefineSprite(30, 1, PlaceObject2({1, 14, false, false, 0, 0, "inner"}) + ShowFrame()) +
                       PlaceObject2({1, 11, false, false, 0, 0, "a"}) + PlaceObject2({2, 30, false, false, 0, 0, "p"});
    std::string script = SetMember(GetMember(GetVar("p"), "inner"), "_x", PushInt(40)) +
                         SetMember(GetVar("p"), "_x", PushInt(100)) +
                         SetMember(GetVar("p"), "_xscale", PushInt(50)) + SetMember(GetVar("a"), "_x", PushInt(7)) +
                         Discard(SetMask("a", GetMember(GetVar("p"), "inner")));
    Load(tags + DoAction(script) + ShowFrame(), 8);
    Play(1);
    cShapeLibrary shapes(*Player.Movie());
    tDrawList list = BuildDrawList(*Player.Root(), shapes);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Kind, eDrawKind::BeginMask);
    EXPECT_DOUBLE_EQ(list[0].Matrix.A, 0.5);
    EXPECT_DOUBLE_EQ(list[0].Matrix.Tx, 2000 + 400);  // 100 pixels, and 40 at half the scale
    EXPECT_EQ(list[1].Kind, eDrawKind::Shape);
    EXPECT_DOUBLE_EQ(list[1].Matrix.Tx, 140);
}

TEST_F(ScriptMasks, GlyphsOfTheSystemsFontsNeitherMaskNorShowUnderAMaskNorTurned)
{
    std::string m = GetVar("m");
    // Text fields take setMask from clips.
    auto maskField = [&m](const std::string& field) {
        return SetMember(GetVar(field), "setMask", GetMember(m, "setMask")) + Discard(SetMask(field, m));
    };
    const sMaskCase cases[] = {
        {"each field shows its border and glyphs", "", "S? S? S? S? S? S? S4"},
        {"glyphs of the system's fonts are not drawn turned", SetMember(GetVar("dev"), "_rotation", PushInt(30)),
         "S? S? S? S? S4"},
        {"but scaled", SetMember(GetVar("dev"), "_xscale", PushInt(-200)), "S? S? S? S? S? S? S4"},
        {"glyphs of the movie's fonts are drawn turned", SetMember(GetVar("emb"), "_rotation", PushInt(30)),
         "S? S? S? S? S? S? S4"},
        {"a field in the system's fonts under a mask shows its border alone", maskField("dev"),
         "B4 S? E S? S? S?"},
        {"one in the movie's fonts shows its glyphs", maskField("emb"), "S? S? S? B4 S? S? S? E"},
        {"a field in the system's fonts masks nothing", Discard(SetMask("m", GetVar("dev"))), "S? S? S? B- S4 E"},
        {"one in the movie's fonts masks with its glyphs, not its border", Discard(SetMask("m", GetVar("emb"))),
         "S? S? S? B? M? S4 E"},
    };
    for (const sMaskCase& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(Described(Fields(), test.Script), test.List);
    }
    EXPECT_EQ(Described(Fields({1, 0.5, 0, 1, 0, 0}), ""), "S? S? S? S? S4") << "nor skewed";
}

TEST_F(ScriptMasks, MasksOfLowQualityCoverPixelsWholeOrNotAtAll)
{
    // A disc masks a red square larger than it.
    cShapeBuilder disc, square;
    disc.Style(0, disc.SolidFill(0xFF000000), 0).MoveTo(1000, 0);
    disc.CurveTo(1000, 1000, 0, 1000).CurveTo(-1000, 1000, -1000, 0);
    disc.CurveTo(-1000, -1000, 0, -1000).CurveTo(1000, -1000, 1000, 0);
    square.Rectangle(-1200, -1200, 2400, 2400, square.SolidFill(0xFFFF0000));
    sTestPlacement layer;
    layer.CharacterId = 1;
    layer.Matrix = sTestMatrix{1, 0, 0, 1, 1200, 1200};
    layer.ClipDepth = 2;
    Load(disc.Tag(1, -1000, 1000, -1000, 1000) + square.Tag(2, -1200, 1200, -1200, 1200) + FullPlaceObject(layer) +
             PlaceObject2({2, 2, false, true, 1200, 1200}) + ShowFrame(),
         8);
    Play(1);
    cShapeLibrary shapes(*Player.Movie());
    tDrawList list = BuildDrawList(*Player.Root(), shapes);
    for (bool antiAliased : {true, false}) {
        SCOPED_TRACE(antiAliased ? "smoothed" : "low quality");
        cFrameRenderer renderer;
        renderer.AntiAliased = antiAliased;
        cFrameBuffer picture;
        ASSERT_TRUE(picture.Resize(120, 120));
        ASSERT_TRUE(renderer.Render(list, sAffine{0.05, 0, 0, 0.05, 0, 0}, 0xFFFFFF, picture));
        int between = 0, red = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                uint32_t pixel = picture.Row(y)[x] & 0xFFFFFF;
                red += pixel == 0xFF0000;
                between += pixel != 0xFF0000 && pixel != 0xFFFFFF;
            }
        }
        EXPECT_GT(red, 7500);  // the disc's area is about 7,850 pixels
        EXPECT_EQ(between == 0, !antiAliased) << between << " pixels partly covered";
    }
}

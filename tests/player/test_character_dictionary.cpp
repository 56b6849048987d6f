// The dictionary of a movie's characters: an id freed and defined again
// between frames shows its new definition from that frame on, and the
// bitmaps held are what the pixel budget counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/bitmap_writer.h"
#include "movie_writer/shape_writer.h"
#include "player/movie_player.h"
#include "player/render/draw_list.h"

namespace {

constexpr uint16_t PictureId = 1, ShapeId = 2;

std::string FreeCharacter(uint16_t id)
{
    return Tag(3, U16Bytes(id));
}

// Bitmap PictureId, side × side pixels of colour.
std::string Picture(uint16_t side, uint32_t color)
{
    return Lossless32Tag(PictureId, side, side, std::vector<uint32_t>(size_t{side} * side, color), false);
}

// A square filled with bitmap PictureId.
std::string PictureSquare(uint16_t side)
{
    cShapeBuilder shape(3);
    uint32_t fill = shape.Fill(BitmapFill(PictureId, 1));
    shape.Rectangle(0, 0, side * 20, side * 20, fill);
    return shape.Tag(ShapeId, 0, side * 20, 0, side * 20);
}

// Frames each showing colours[i], as video converters write every frame's
// picture: the first places the picture; the next ones free the picture
// (and the square too, unless the square is kept) and define them again,
// placing the new one anew at even frames and by a move at odd ones.
std::string VideoFrames(uint16_t side, const std::vector<uint32_t>& colors, bool squareKept = false)
{
    std::string tags;
    for (size_t frame = 0; frame < colors.size(); ++frame) {
        bool move = frame % 2 == 1;
        if (frame > 0) {
            tags += move ? "" : RemoveObject2(1);
            tags += (squareKept ? "" : FreeCharacter(ShapeId)) + FreeCharacter(PictureId);
        }
        tags += Picture(side, colors[frame]) + (frame == 0 || !squareKept ? PictureSquare(side) : "") +
                PlaceObject2({1, ShapeId, move, false, 0, 0}) + ShowFrame();
    }
    return tags;
}

class cVideo {
public:
    cVideo(const std::string& tags, uint64_t bitmapPixels) : Player(sScriptHooks())
    {
        sTestMovie movie;
        movie.Tags = tags + Tag(0, "");
        std::string file = MovieFile(movie);
        std::string error;
        EXPECT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
        Shapes = std::make_unique<cShapeLibrary>(*Player.Movie(), MaxMorphCacheParts, bitmapPixels);
    }

    // Plays the next frame and returns the colour of its picture's first
    // pixel; 0 when no picture shows.
    uint32_t NextColor()
    {
        Player.Tick();
        tDrawList list = BuildDrawList(*Player.Root(), *Shapes);
        if (list.size() != 1 || list[0].Shape->Pictures.Fills.empty())
            return 0;
        const sMovieBitmap* bitmap = list[0].Shape->Pictures.Fills[0].Bitmap;
        return bitmap != nullptr ? bitmap->Pixels.at(0) : 0;
    }

    cMoviePlayer Player;
    std::unique_ptr<cShapeLibrary> Shapes;
};

TEST(CharacterDictionary, AFreedIdShowsItsNewDefinitionFromItsFrameOn)
{
    const std::vector<uint32_t> colors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    cVideo video(VideoFrames(2, colors), MaxLibraryBitmapPixels);
    // Twice through: going back to the first frame shows its picture again.
    for (int round = 0; round < 2; ++round) {
        for (uint32_t color : colors)
            EXPECT_EQ(video.NextColor(), color);
    }
    const cCharacterDictionary& characters = video.Player.Movie()->Characters;
    ASSERT_NE(characters.Find(PictureId, 0), nullptr);
    EXPECT_NE(characters.Find(PictureId, 1), characters.Find(PictureId, 0));
    EXPECT_EQ(characters.Find(PictureId, 1)->Frame, 1);
    EXPECT_EQ(characters.Find(ShapeId, 99), characters.Find(ShapeId, 3));
}

TEST(CharacterDictionary, AShapeDefinedOnceShowsEachNewDefinitionOfItsBitmap)
{
    const std::vector<uint32_t> colors = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    cVideo video(VideoFrames(2, colors, true), MaxLibraryBitmapPixels);
    for (uint32_t color : colors)
        EXPECT_EQ(video.NextColor(), color);
}

TEST(CharacterDictionary, AnIdFreedAndNotDefinedAgainNamesNothing)
{
    cShapeBuilder square;
    square.Rectangle(0, 0, 20, 20, square.SolidFill(0xFF000000));
    cShapeBuilder other;
    other.Rectangle(0, 0, 40, 40, other.SolidFill(0xFFFFFFFF));
    std::string tags = square.Tag(5, 0, 20, 0, 20) + other.Tag(5, 0, 40, 0, 40) + ShowFrame() +
                       FreeCharacter(5) + ShowFrame() + ShowFrame() + other.Tag(5, 0, 40, 0, 40) + ShowFrame();
    sTestMovie movie;
    movie.Tags = tags + Tag(0, "");
    std::string file = MovieFile(movie);
    cMovieDefinition definition;
    std::string error;
    ASSERT_TRUE(definition.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
    const cCharacterDictionary& characters = definition.Characters;
    const sShape* first = characters.Find<sShape>(5, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Bounds.XMax, 20);  // a second definition while the first holds is left out
    EXPECT_EQ(characters.Find(5, 1), nullptr);
    EXPECT_EQ(characters.Find(5, 2), nullptr);
    ASSERT_NE(characters.Find<sShape>(5, 3), nullptr);
    EXPECT_EQ(characters.Find<sShape>(5, 3)->Bounds.XMax, 40);
    EXPECT_EQ(characters.Find<cTimeline>(5, 3), nullptr);
}

// The budget holds two pictures: the frame's own and the one before, whose
// shape stays while the two frames' draw lists are compared. Had it
// counted every bitmap the movie defines, the third would not be decoded.
TEST(CharacterDictionary, ThePixelBudgetCountsTheBitmapsHeld)
{
    const uint16_t side = 8;
    std::vector<uint32_t> colors;
    for (uint32_t i = 0; i < 12; ++i)
        colors.push_back(0xFF000000 | (i * 20) << 8);
    cVideo video(VideoFrames(side, colors), 2 * side * side);
    for (uint32_t color : colors) {
        EXPECT_EQ(video.NextColor(), color);
        EXPECT_LE(video.Shapes->BitmapPixelsHeld(), 2u * side * side);
    }
}

}  // namespace

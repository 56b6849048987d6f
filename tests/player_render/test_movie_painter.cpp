// The control's picture: drawn from the movie's draw list, and drawn again
// only when the list, the size or the background colour changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "player/control/movie_painting.h"
#include "player/movie_player.h"
#include "tests/player_render/test_movies.h"

namespace {

constexpr uint32_t Red = 0xD02020;

uint32_t PixelAt(const cFrameBuffer& picture, int x, int y)
{
    return picture.Row(y)[x] & 0xFFFFFF;
}

// A pixel no movie here draws marks a picture, so that drawing it again
// shows.
void Mark(const cFrameBuffer& picture)
{
    const_cast<cFrameBuffer&>(picture).Row(0)[0] = 0xFF010203;
}

bool Marked(const cFrameBuffer& picture)
{
    return PixelAt(picture, 0, 0) == 0x010203;
}

// A 32-bit top-down bitmap selected into a memory device context.
class cDeviceBitmap {
public:
    cDeviceBitmap(int width, int height) : Width(width)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        Pixels = static_cast<const uint32_t*>(bits);
        DC = CreateCompatibleDC(nullptr);
        Former = SelectObject(DC, Bitmap);
    }
    ~cDeviceBitmap()
    {
        SelectObject(DC, Former);
        DeleteDC(DC);
        DeleteObject(Bitmap);
    }
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x] & 0xFFFFFF; }

    HDC DC;

private:
    int Width;
    HBITMAP Bitmap;
    HGDIOBJ Former;
    const uint32_t* Pixels;
};

class MoviePainter : public ::testing::Test {
protected:
    void Load(const std::string& file)
    {
        std::string error;
        ASSERT_TRUE(Movie.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
        Painter.Attach(Movie);
    }

    cMoviePlayer Movie{sScriptHooks()};
    cMoviePainter Painter;
};

// Frame 1 shows a red square at pixels 10..29, frame 2 is the same, frame
// 3 moves the square to pixels 60..79.
std::string MovingSquare()
{
    sTestPlacement moved;
    moved.Depth = 1;
    moved.Move = true;
    moved.Matrix = At(1200, 200);
    return StageMovie(RectangleShape(1, 0, 0, 400, 400, 0xFF000000 | Red) + Place(1, 1, At(200, 200)) + ShowFrame() +
                          ShowFrame() + FullPlaceObject(moved) + ShowFrame(),
                      3);
}

}  // namespace

TEST_F(MoviePainter, DrawsAgainOnlyWhenWhatTheMovieShowsChanged)
{
    Load(MovingSquare());
    Movie.Tick();
    EXPECT_TRUE(Painter.Update());
    const cFrameBuffer* picture = Painter.Picture(160, 120);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 20, 20), Red);
    EXPECT_EQ(PixelAt(*picture, 70, 20), Backdrop);
    Mark(*picture);

    Movie.Tick();  // frame 2: nothing changed
    EXPECT_FALSE(Painter.Update());
    picture = Painter.Picture(160, 120);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Marked(*picture)) << "drawn again";

    Movie.Tick();  // frame 3: the square moved
    EXPECT_TRUE(Painter.Update());
    picture = Painter.Picture(160, 120);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(Marked(*picture));
    EXPECT_EQ(PixelAt(*picture, 20, 20), Backdrop);
    EXPECT_EQ(PixelAt(*picture, 70, 20), Red);

    // Another size draws again, the stage fitted to it.
    Mark(*picture);
    picture = Painter.Picture(320, 240);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 320);
    EXPECT_FALSE(Marked(*picture));
    EXPECT_EQ(PixelAt(*picture, 140, 40), Red);
}

TEST_F(MoviePainter, TheBackgroundColourOfTheMovieChangesThePicture)
{
    Load(StageMovie(ShowFrame()));
    const cFrameBuffer* picture = Painter.Picture(16, 12);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 5, 5), 0xFFFFFFu) << "white before the first frame";
    Movie.Tick();
    EXPECT_TRUE(Painter.Update());
    picture = Painter.Picture(16, 12);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 5, 5), Backdrop);
}

TEST_F(MoviePainter, AnEmptyPlayerShowsWhite)
{
    Painter.Attach(Movie);
    EXPECT_FALSE(Painter.Update());
    const cFrameBuffer* picture = Painter.Picture(8, 8);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(PixelAt(*picture, 4, 4), 0xFFFFFFu);
    EXPECT_EQ(Painter.Picture(0, 8), nullptr);
}

TEST_F(MoviePainter, PaintsIntoAnAreaOfADeviceContext)
{
    Load(MovingSquare());
    Movie.Tick();
    Painter.Update();
    cDeviceBitmap target(200, 150);
    RECT area = {20, 10, 180, 130};
    Painter.Paint(target.DC, area);
    GdiFlush();
    EXPECT_EQ(target.At(20 + 20, 10 + 20), Red);
    EXPECT_EQ(target.At(20 + 70, 10 + 20), Backdrop);
}

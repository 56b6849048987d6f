#include "player/control/movie_painting.h"

#include "player/control/gdi_device_fonts.h"
#include "player/movie_player.h"
#include "player/render/stage.h"

cMoviePainter::cMoviePainter() : DeviceFonts(std::make_shared<cGdiDeviceFonts>()) {}
cMoviePainter::~cMoviePainter() = default;

void cMoviePainter::Attach(const cMoviePlayer& movie)
{
    Movie = &movie;
    Shown.clear();
    Shapes.reset();
    if (movie.Movie() != nullptr) {
        Shapes = std::make_unique<cShapeLibrary>(*movie.Movie());
        Shapes->UseDeviceFonts(DeviceFonts);
    }
    Background = movie.Background();
    Drawn = false;
}

bool cMoviePainter::Update()
{
    if (Movie == nullptr)
        return false;
    tDrawList list;
    if (Shapes != nullptr && Movie->Root() != nullptr)
        list = BuildDrawList(*Movie->Root(), *Shapes);
    uint32_t background = Movie->Background();
    bool antiAliased = Movie->AntiAliased();
    bool changed = list != Shown || background != Background || antiAliased != AntiAliased;
    // The newest list is kept even when it equals the one before: its
    // shapes are those the library keeps in place.
    Shown = std::move(list);
    Background = background;
    AntiAliased = antiAliased;
    Drawn = Drawn && !changed;
    return changed;
}

const cFrameBuffer* cMoviePainter::Picture(int width, int height)
{
    if (width != Bitmap.Width() || height != Bitmap.Height() || Bitmap.Empty()) {
        Drawn = false;
        if (!Bitmap.Resize(width, height))
            return nullptr;
    }
    if (!Drawn) {
        sTwipsRect frame = Movie != nullptr ? Movie->Frame() : sTwipsRect();
        Renderer.AntiAliased = AntiAliased;
        if (!Renderer.Render(Shown, FitStage(frame, width, height), Background, Bitmap))
            return nullptr;
        Drawn = true;
    }
    return &Bitmap;
}

void cMoviePainter::Paint(HDC dc, const RECT& area)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    const cFrameBuffer* picture = Picture(width, height);
    if (picture != nullptr) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, area.left, area.top, width, height, 0, 0, 0, height, picture->Row(0), &info,
                          DIB_RGB_COLORS);
        return;
    }
    HBRUSH brush = CreateSolidBrush(RGB(Background >> 16 & 0xFF, Background >> 8 & 0xFF, Background & 0xFF));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

#include "player/control/movie_painting.h"

#include "player/movie_player.h"
#include "player/render/gdiplus_renderer.h"
#include "player/render/stage.h"

cMoviePainter::cMoviePainter() = default;
cMoviePainter::~cMoviePainter() = default;

void cMoviePainter::Attach(const cMoviePlayer& movie)
{
    Movie = &movie;
    Shown.clear();
    Shapes.reset();
    if (movie.Movie() != nullptr)
        Shapes = std::make_unique<cShapeLibrary>(*movie.Movie());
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
    bool changed = list != Shown || background != Background;
    // The newest list is kept even when it equals the one before: its
    // shapes are those the library keeps in place.
    Shown = std::move(list);
    Background = background;
    Drawn = Drawn && !changed;
    return changed;
}

const cFrameBitmap* cMoviePainter::Picture(int width, int height)
{
    if (width != Bitmap.Width() || height != Bitmap.Height() || Bitmap.Empty()) {
        Drawn = false;
        if (!Bitmap.Resize(width, height))
            return nullptr;
    }
    if (!Drawn) {
        sTwipsRect frame = Movie != nullptr ? Movie->Frame() : sTwipsRect();
        if (!RenderFrame(Shown, FitStage(frame, width, height), Background, Bitmap))
            return nullptr;
        Drawn = true;
    }
    return &Bitmap;
}

void cMoviePainter::Paint(HDC dc, const RECT& area)
{
    int width = area.right - area.left, height = area.bottom - area.top;
    const cFrameBitmap* picture = Picture(width, height);
    if (picture != nullptr) {
        BitBlt(dc, area.left, area.top, width, height, picture->DC(), 0, 0, SRCCOPY);
        return;
    }
    HBRUSH brush = CreateSolidBrush(RGB(Background >> 16 & 0xFF, Background >> 8 & 0xFF, Background & 0xFF));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

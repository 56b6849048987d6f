#include "player/control/movie_painting.h"

#include "player/movie_player.h"

void PaintMovie(HDC dc, const RECT& area, const cMoviePlayer& movie)
{
    uint32_t background = movie.Background();
    HBRUSH brush = CreateSolidBrush(RGB(background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

#pragma once
// Draws a movie's picture into a rectangle of a device context. Until the
// renderer takes this place, the picture is the movie's background colour.
#include <windows.h>

class cMoviePlayer;

void PaintMovie(HDC dc, const RECT& area, const cMoviePlayer& movie);

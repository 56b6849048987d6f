#pragma once
// The picture of the movie the control shows: the current frame drawn into
// a frame buffer at the control's size. It is drawn anew only when
// what the movie shows, the size or the background colour changed; a frame
// in which nothing changed is not drawn again.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"

class cMoviePlayer;

class cMoviePainter {
public:
    cMoviePainter();
    ~cMoviePainter();
    cMoviePainter(const cMoviePainter&) = delete;
    cMoviePainter& operator=(const cMoviePainter&) = delete;

    // Shows the movie that movie holds now (or nothing when it is empty);
    // its shapes are read here, once per movie. Call again after movie
    // loads or unloads a movie, before anything else.
    void Attach(const cMoviePlayer& movie);

    // Takes what the movie shows now. True when it differs from what was
    // taken before: the picture needs painting.
    bool Update();

    // The picture at width × height pixels, drawn first when it is not up
    // to date. Null when no picture of that size can be made.
    const cFrameBuffer* Picture(int width, int height);

    // Paints area of dc with the picture at the area's size; the
    // background colour alone when there is no picture.
    void Paint(HDC dc, const RECT& area);

private:
    const cMoviePlayer* Movie = nullptr;
    std::shared_ptr<cDeviceFonts> DeviceFonts;  // kept from movie to movie
    std::unique_ptr<cShapeLibrary> Shapes;
    tDrawList Shown;
    uint32_t Background = 0xFFFFFF;
    bool AntiAliased = true;
    cFrameBuffer Bitmap;
    cFrameRenderer Renderer{MachineThreads()};
    bool Drawn = false;  // Bitmap shows Shown on Background
};

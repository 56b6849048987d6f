#pragma once
// Draws what a fuzz target read: a shape with the pictures of its fills,
// fitted into a small picture, through the renderer of the player.
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/shape_library.h"
#include "player/render/stage.h"

inline void DrawFuzzedShape(sDrawnShape& drawn)
{
    drawn.Outline = BuildOutline(drawn.Shape);
    static cFrameBuffer picture;
    if (picture.Empty())
        picture.Resize(64, 48);
    sDrawItem item;
    item.Shape = &drawn;
    RenderFrame({item}, FitStage(drawn.Shape.EdgeBounds, picture.Width(), picture.Height()), 0xFFFFFF, picture);
}

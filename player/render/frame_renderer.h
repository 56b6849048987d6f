#pragma once
// Draws one frame's draw list into a frame buffer: the background colour
// over the whole picture, then each shape anti-aliased through its
// transform and the stage's, its colours through its colour transform,
// and what masks cover only inside them. A shape is drawn style layer
// after style layer: the fills of a layer are covered in one pass from the
// edges between them, so that fills sharing an edge meet without a seam,
// then the layer's lines are drawn over them, and the next layer over
// both.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "player/render/draw_list.h"

class cFrameBuffer;

// The rasterizer's work drawn in one frame at most, as work_budget.h counts
// it: a style layer that would go beyond is left out.
constexpr double MaxFrameWork = 1 << 23;

// A frame is cut into this many bands of rows (fewer in a picture of fewer
// rows), always the same ones, so that the pixels do not depend on how many
// threads draw them; at most one thread a band draws.
constexpr int DrawingBands = 8;

// The threads to draw with on this machine: one a core, at most one a band.
int MachineThreads();

// Draws frames with threads threads at once (the calling one among them),
// keeping what drawing takes from one frame to the next.
class cFrameRenderer {
public:
    explicit cFrameRenderer(int threads = 1);
    ~cFrameRenderer();
    cFrameRenderer(const cFrameRenderer&) = delete;
    cFrameRenderer& operator=(const cFrameRenderer&) = delete;

    // stage takes the movie's twips to the picture's pixels; background is
    // 0xRRGGBB. Items that cannot be drawn (a transform that is not finite
    // or flattens the shape, style numbers out of range) are left out.
    // False when the picture is empty.
    bool Render(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBuffer& picture,
                double maxWork = MaxFrameWork);
    // The same over what picture holds (premultiplied, any alpha).
    bool RenderOver(const tDrawList& list, const sAffine& stage, cFrameBuffer& picture, double maxWork = MaxFrameWork);

    // Whether edges are smoothed (the default) or pixels covered whole or
    // not at all.
    bool AntiAliased = true;

    struct sBandTools;

private:
    // Fills picture with background first unless it is null.
    bool Draw(const tDrawList& list, const sAffine& stage, const uint32_t* background, cFrameBuffer& picture,
              double maxWork);

    const int Threads;
    std::vector<std::unique_ptr<sBandTools>> Tools;  // one set a band
};

// Draws one frame with a renderer of its own.
bool RenderFrame(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBuffer& picture,
                 double maxWork = MaxFrameWork, int threads = 1);

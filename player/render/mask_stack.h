#pragma once
// The masks open while a frame (or a band of its rows) is drawn: each a
// coverage plane of the picture's size (0 hides, 255 shows), the union of
// its shapes' filled areas, and inside a mask already open, within that
// mask too. Only the rows top to bottom (not included) are made.
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/render/pixel_paths.h"

// Masks open inside one another beyond this many show nothing.
constexpr size_t MaxOpenMasks = 32;

class cMaskStack {
public:
    // Closes every mask; those opened from now on are planes of width ×
    // height of which the rows top to bottom (not included) are made, their
    // edges smoothed or pixels covered whole or not at all. The memory of
    // the planes is kept for them.
    void Reset(int width, int height, int top, int bottom, bool antiAliased);

    // Opens a mask that shows nothing until areas are added.
    void Begin();
    // Adds a filled area (polylines filled by the even-odd rule) to the
    // mask begun last.
    void AddArea(const cPolylines& area);
    // Ends adding to the mask begun last: from now on it masks, within the
    // mask it was opened in.
    void Finish();
    // Closes the mask opened last.
    void End();

    // The coverage of the innermost open mask, a byte a pixel, rows top
    // down; null when no mask is open.
    uint8_t* Top();
    // Whether nothing shows: the innermost mask could not be made (too
    // many open, out of memory).
    bool HidesAll() const { return Open > 0 && Planes[Open - 1].empty(); }

private:
    // Where row y begins in a plane.
    size_t Row(int y) const { return static_cast<size_t>(y) * PlaneWidth; }

    std::vector<std::vector<uint8_t>> Planes;  // open masks, innermost last; empty: shows nothing
    size_t Open = 0;                           // Planes beyond this are kept for reuse
    int PlaneWidth = 0, PlaneHeight = 0, FirstRow = 0, EndRow = 0;
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> Rasterizer;
    agg::scanline_u8 Scanline;
};

#pragma once
// The masks open while a frame is drawn: each a coverage plane of the
// picture's size (0 hides, 255 shows), the union of its shapes' filled
// areas, and inside a mask already open, within that mask too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/render/pixel_paths.h"

// Masks open inside one another beyond this many show nothing.
constexpr size_t MaxOpenMasks = 32;

class cMaskStack {
public:
    cMaskStack(int width, int height) : PlaneWidth(width), PlaneHeight(height) {}

    // Opens a mask that shows nothing until areas are added.
    void Begin();
    // Adds a filled area (polylines filled by the even-odd rule) to the
    // mask begun last.
    void AddArea(const std::vector<sPolyline>& area);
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
    std::vector<std::vector<uint8_t>> Planes;  // open masks, innermost last; empty: shows nothing
    size_t Open = 0;                           // Planes beyond this are kept for reuse
    const int PlaneWidth, PlaneHeight;
};

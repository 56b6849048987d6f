#pragma once
// Filters on an object's picture: its pixels, drawn alone into a layer,
// are replaced by the filtered picture (a blur, a shadow or glow under or
// inside it, a bevel on its edges, a colour matrix, a convolution), which
// is then put on what lies under the object.
#include <vector>

#include "player/render/box_blur.h"
#include "player/render/pixel_area.h"
#include "player/swf/filters.h"

// Memory the filters use, kept from one filter to the next.
struct sFilterScratch {
    std::vector<uint8_t> Alpha, Effect;
    std::vector<uint32_t> Pixels;
};

// How far (pixels) the filter's effect can reach beyond the object's
// pixels at scale (picture pixels a movie pixel).
int FilterReach(const sFilter& filter, double scale);

// Filters the pixels of area, which holds the object with room around it
// for the effect to reach into.
void ApplyFilter(const sFilter& filter, const sPixelArea& area, double scale, sFilterScratch& scratch);
